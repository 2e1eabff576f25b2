// The library's outer shell: what happens when it is loaded, and its three
// exports in the order a host calls them: DBSync once with its open
// connection, Ex_F_BoletimAbate as often as the user asks, LibExit before
// unloading. A fourth, Ex_PesquisaGlobal5, is for developers: it lets a
// host try the row-picking dialog, which no bulletin window opens.

#include "bulletin/U_BoletimAbate.h"
#include "errorwindow/U_Erro.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "host/SharedHelpers.h"
#include "host/U_Datamodule_Library.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/format/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/MessageDlg.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdint>
#include <utility>

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

ui::Application* ModuleApplication = nullptr;

template <class T>
void freeGlobal(T*& global) {
    T* object = global;
    global = nullptr;
    if (!object) return;
    if constexpr (std::is_base_of_v<ui::Form, T>) {
        object->Free();
    } else {
        delete object;
    }
}

int languageFrom(const db::Database& database) {
    bool ok = false;
    const int language = database.ParamValue("LANGUAGE").trimmed().toInt(&ok);
    return ok ? language : 1;
}

// The server's clock is a database date, whole seconds; the local clock is
// compared at the same resolution, so both bounds stay exactly inclusive.
QDateTime wholeSeconds(QDateTime t) {
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

bool Loaded = false;

// A picked value as the clerk would read it.
QString pickedText(const db::Value& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
            return format::formatGeneral(value.toDouble());
        case QMetaType::QDateTime:
            return format::dateToStr(value.toDateTime().date());
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            return value.toString();
    }
}

// Both clocks read within one second of the local clock, so the reading
// itself adds no skew; a reading that straddles a second is taken again.
std::pair<double, double> serverAndLocalClocks() {
    QDateTime before, after, server;
    for (int attempt = 0; attempt < 3; ++attempt) {
        before = wholeSeconds(QDateTime::currentDateTime());
        server = DataHoraServidor();
        after = wholeSeconds(QDateTime::currentDateTime());
        if (before == after) break;
    }
    return {db::toDays(server), db::toDays(after)};
}

void moduleLoad() {
    if (!ModuleApplication) ModuleApplication = new ui::Application();
    F_PesquisaGlobal5 = ui::CreateForm<TF_PesquisaGlobal5>(ModuleApplication);
    F_PesquisaGlobal2 = ui::CreateForm<TF_PesquisaGlobal2>(ModuleApplication);
    F_PesquisaGlobal = ui::CreateForm<TF_PesquisaGlobal>(ModuleApplication);
    F_Erro = ui::CreateForm<TF_Erro>(ModuleApplication);
    DataModule_Library = new TDataModule_Library(ModuleApplication);
    format::FormatSettings::process().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    db::Field::SetDisplayFormatter(
        [](const QString& mask, double value) { return format::formatFloat(mask, value); });
}

// The load step runs when the host loads the library. The dynamic loader may
// keep the library mapped after the host unloads it, so a host that loads it
// again finds no fresh load step: the first export called after LibExit runs
// it then.
void ensureLoaded() {
    if (Loaded) return;
    moduleLoad();
    Loaded = true;
}

__attribute__((constructor)) void onLibraryLoad() {
    try {
        ensureLoaded();
    } catch (const std::exception& e) {
        qWarning("libboletimabate: load failed: %s", e.what());
    }
}

// Windows left open by non-modal calls go with the application object. The
// display formatter handed to the session layer is code of this library: it
// must not outlive it.
__attribute__((destructor)) void onLibraryUnload() {
    db::Field::SetDisplayFormatter(nullptr);
    if (QCoreApplication::instance()) delete ModuleApplication;
    ModuleApplication = nullptr;
}

}  // namespace

KORVA_EXPORT void DBSync(std::intptr_t, void* handle, std::intptr_t) {
    ensureLoaded();
    ModuleApplication->OnException = [](QObject* sender, const std::exception& e) {
        if (F_Erro) F_Erro->Translate(sender, e);
    };
    db::Database& database = *DataModule_Library->Database1;
    auto* connection = static_cast<db::Connection*>(handle);
    database.CloseDataSets();
    database.Close();
    database.Attach(connection);
    const QString parameters = DataModule_Library->ReadSessionParams();
    database.Detach();
    database.Params = parameters.isEmpty() ? QStringList() : parameters.split('\n');
    database.Attach(connection);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(languageFrom(database));
}

KORVA_EXPORT void Ex_F_BoletimAbate(std::intptr_t, std::uint8_t modal) {
    ensureLoaded();
    F_BoletimAbate = ui::CreateForm<TF_BoletimAbate>(ModuleApplication);
    TF_BoletimAbate* window = F_BoletimAbate;
    // A modal window never outlives the call, also when an error ends it.
    struct ModalRelease {
        TF_BoletimAbate* window;
        bool modal;
        ~ModalRelease() {
            if (!modal) return;
            if (F_BoletimAbate == window) F_BoletimAbate = nullptr;
            window->Free();
        }
    } release{window, modal != 0};
    const auto [server, local] = serverAndLocalClocks();
    if (!modal) {
        window->Show();
        return;
    }
    if (server - 0.125 > local || server + 0.125 < local) {
        ui::MessageDlg(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
            ui::mtWarning, ui::mbOK);
    } else {
        window->ShowModal();
    }
}

// Shows the rows of a SELECT in TF_PesquisaGlobal5 with its search panel
// (first column searched with "Contendo") and hands the first column of the
// row picked, as text, to `picked`. Returns 1 when a value was picked, 0 for
// Cancel or a null value. Errors pass to the host, as the other exports' do.
KORVA_EXPORT std::uint8_t Ex_PesquisaGlobal5(const char* sql,
                                             void (*picked)(const char* text, void* context),
                                             void* context) {
    ensureLoaded();
    const db::Value value =
        F_PesquisaGlobal5->Open(QString::fromUtf8(sql), 1, 1, 3, pgWordSearch, QString());
    if (db::isNull(value)) return 0;
    const QByteArray text = pickedText(value).toUtf8();
    if (picked) picked(text.constData(), context);
    return 1;
}

KORVA_EXPORT void LibExit() {
    freeGlobal(F_PesquisaGlobal5);
    freeGlobal(F_PesquisaGlobal2);
    freeGlobal(F_PesquisaGlobal);
    freeGlobal(F_Erro);
    freeGlobal(DataModule_Library);
    Loaded = false;
}
