#pragma once
// Driving the filter dialog from a test: its criteria rows in and out, and a
// step run inside its modal loop once it shows.

#include "framework/C_FiltroGlobal2.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace basetest {

using Criteria = QList<QStringList>;  // CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2

inline Criteria rowsOf(db::Query& q) {
    Criteria out;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList row;
        for (int i = 0; i < q.FieldCount(); ++i) row << q.Fields(i).AsString().trimmed();
        out << row;
    }
    return out;
}

inline void setRows(db::Query& q, const Criteria& rows) {
    q.Close();
    q.Open();
    for (const QStringList& r : rows) {
        q.Append();
        for (int i = 0; i < r.size(); ++i) q.Fields(i).SetAsString(r.at(i));
        q.Post();
    }
}

// Runs fn inside the dialog's modal loop once the dialog shows.
inline void whenDialogShows(std::function<void(TF_FiltroGlobal2&)> fn, int triesLeft = 500) {
    QTimer::singleShot(0, [fn, triesLeft] {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(QApplication::activeModalWidget());
        if (d && d->isVisible()) {
            fn(*d);
        } else if (triesLeft > 0) {
            whenDialogShows(fn, triesLeft - 1);
        }
    });
}

}  // namespace basetest
