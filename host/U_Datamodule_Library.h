#pragma once
// The module's data module: the one database connection "Data_Base", the
// translation dispatcher every window links to, and the grid localizer.
// (The suite's image lists and grid style repository serve other windows of
// the suite only; this module carries none of them.)

#include "host/GridLocalizer.h"

#include <QObject>
#include <QStringList>

namespace db {
class Database;
}
namespace ui {
class LangDispatcher;
}

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;  // closes Database1; an attached connection is only detached

    ui::LangDispatcher* siLangDispatcher_Main = nullptr;
    db::Database* Database1 = nullptr;
    GridLocalizer cxLocalizer;

    // Reads and deletes the host's session rows; returns "NAME=value" lines.
    QString ReadSessionParams();
    // Makes a company current in the database session.
    void SetEmpresa(double codigo_empresa);

    // The parameter list of a connection of the module's own.
    static QStringList OwnConnectionParams();
    // Folder searched for "traducaodevexpress.ini" (the host executable's).
    static QString HostFolder();

private:
    void DataModuleCreate();
    void Database1AfterConnect(db::Database& sender);
};

extern TDataModule_Library* DataModule_Library;
