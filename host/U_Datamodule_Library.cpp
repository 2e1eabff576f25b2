/*
 * Sets up the module's database session and grid translations. The constructor gives Database1 the
 * deployment's parameters and the step to run after a login, then loads the translations. When a
 * host hands its connection over, DBSync attaches it, calls ReadSessionParams and puts the
 * returned lines in place of those parameters.
 */
#include "host/ModuleQuery.h"
#include "host/U_Datamodule_Library.h"

#include "host/DeploymentSettings.h"
#include "host/HostStatements.h"
#include "host/SharedHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/LangDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

double numberOr(const QString& text, double fallback) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : fallback;
}

}  // namespace

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner) {
    setObjectName("DataModule_Library");
    siLangDispatcher_Main = new ui::LangDispatcher(this);
    siLangDispatcher_Main->setObjectName("siLangDispatcher_Main");
    Database1 = new db::Database(this);
    Database1->setObjectName("Database1");
    Database1->SetDatabaseName(kDataBaseName);
    Database1->Params = OwnConnectionParams();
    Database1->AfterConnect = [this](db::Database& sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // The body runs before QObject deletes its children, so Database1 still exists here.
    if (Database1) Database1->Close();
    cxLocalizer.Deactivate();
}

QStringList TDataModule_Library::OwnConnectionParams() {
    const DeploymentSettings s = DeploymentSettings::load();
    return {
        "SERVER NAME=" + s.serverName,
        "NET PROTOCOL=TNS",
        "OPEN MODE=READ/WRITE",
        "SCHEMA CACHE SIZE=8",
        "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER",
        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "SCHEMA CACHE TIME=-1",
        "MAX ROWS=-1",
        "BATCH COUNT=200",
        "ENABLE SCHEMA CACHE=FALSE",
        "SCHEMA CACHE DIR=",
        "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE",
        "LIST SYNONYMS=NONE",
        "ROWSET SIZE=20",
        "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192",
        "USER NAME=" + s.userName,
        "PASSWORD=" + s.password,
        "DEFAULT COMPANY=" + s.defaultCompany,
        "PATH=" + s.path,
    };
}

QString TDataModule_Library::HostFolder() {
    return QCoreApplication::applicationDirPath();
}

void TDataModule_Library::DataModuleCreate() {
    const QString file = QDir(HostFolder()).filePath("traducaodevexpress.ini");
    if (!QFileInfo::exists(file)) return;
    if (!cxLocalizer.LoadFromFile(file)) return;
    // Counted from 0, so this picks the file's second group; a file with one group gets that one,
    // as the index is clamped.
    cxLocalizer.SetLanguageIndex(1);
    cxLocalizer.Activate();
}

// A row named "*BDE*LANGUAGE" with C_VALUE "2" becomes "LANGUAGE=2", which DBSync later looks up.
// The rows are deleted once read, so a repeated call finds only rows written since.
QString TDataModule_Library::ReadSessionParams() {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(host::sessionParamsSql());
    q.Open();
    QStringList lines;
    for (q.First(); !q.Eof(); q.Next()) {
        QString name = q.FieldByName("NAME").AsString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + "=" + q.FieldByName("C_VALUE").AsString();
    }
    q.Close();
    q.SetSQL(host::sessionParamsDeleteSql());
    q.ExecSQL();
    return lines.join('\n');
}

// The role password is loaded afresh from the settings because the parameter list does not carry
// it. An exception in one step skips the rest.
void TDataModule_Library::Database1AfterConnect(db::Database& sender) {
    db::Query q;
    q.DatabaseName = sender.DatabaseName();
    const DeploymentSettings settings = DeploymentSettings::load();
    q.SetSQL(host::setRoleSql(settings.rolePassword));
    q.ExecSQL();
    q.SetSQL(host::nlsSql());
    q.ExecSQL();
    q.SetSQL(host::setCompanySql());
    // A missing or non-numeric DEFAULT COMPANY selects company 1.
    q.ParamByName("empresa").SetAsFloat(numberOr(sender.ParamValue("DEFAULT COMPANY"), 1));
    q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(host::setCompanySql());
    q.ParamByName("empresa").SetAsFloat(codigo_empresa);
    q.ExecSQL();
}
