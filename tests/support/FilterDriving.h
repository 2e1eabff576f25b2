#pragma once
// Driving the filter dialog from a test: its criteria rows in and out, and a
// step run inside its modal loop once it shows.

#include "framework/C_FiltroGlobal2.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"

#include "tests/support/ModalSteps.h"

#include <QApplication>
#include <functional>

namespace testsupport {

using Criteria = QList<QStringList>;  // CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2

// The rows of a criteria table (the dialog's Q_Criterio, a list window's
// Q_Criterio_Filtro2), each value trimmed.
inline Criteria rowsOf(db::Query& q) {
    Criteria out;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList row;
        for (int i = 0; i < q.FieldCount(); ++i) row << q.Fields(i).AsString().trimmed();
        out << row;
    }
    return out;
}

// Empties a criteria table and fills it with rows, values by position.
inline void setRows(db::Query& q, const Criteria& rows) {
    q.Close();
    q.Open();
    for (const QStringList& r : rows) {
        q.Append();
        for (int i = 0; i < r.size(); ++i) q.Fields(i).SetAsString(r.at(i));
        q.Post();
    }
}

// Runs fn inside the filter dialog's modal loop once the dialog shows (see
// whenReady); call it before what opens the dialog.
inline void whenDialogShows(std::function<void(TF_FiltroGlobal2&)> fn) {
    const auto shown = [] {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(QApplication::activeModalWidget());
        return d && d->isVisible() ? d : nullptr;
    };
    whenReady([shown] { return shown() != nullptr; }, [shown, fn] { fn(*shown()); }, qApp);
}

// Filters a list window as a clerk does: presses its filter button
// (B_Filtro) with the dialog given `rows` and closed with OK.
inline void filterWith(ui::SpeedButton& filterButton, const Criteria& rows) {
    whenDialogShows([rows](TF_FiltroGlobal2& d) {
        setRows(*d.Q_Criterio, rows);
        d.B_OK->Click();
    });
    filterButton.Click();
}

}  // namespace testsupport
