#pragma once
// Shared pieces of the error-window tests: the QApplication, a small suite
// database (one user, one company) on "Data_Base", the accounting posting's
// notes, and a guard that closes a modal window left open so that a broken
// test fails instead of hanging.

#include "errorwindow/U_Erro.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QPointer>
#include "tests/support/ScratchDatabase.h"

#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace errortest {

// The error window with its modal showing answered by the test: `answer`
// sees the window about to be shown and returns its modal result (or throws
// to make showing fail).
class AnsweredErrorWindow : public TF_Erro {
public:
    using Answer = std::function<int(ui::Form& window)>;
    explicit AnsweredErrorWindow(Answer a) : answer(std::move(a)) {}
    Answer answer;
    int shownCount = 0;

protected:
    int ShowWindowModal(ui::Form& window) override {
        ++shownCount;
        return answer(window);
    }
};

// Closes every modal window still open after `ms` and records that it had to.
class HangGuard {
public:
    explicit HangGuard(int ms = 20000);
    bool fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};

class ErrorWindowTest : public ::testing::Test {
protected:
    static constexpr double kEmpresa = 7;
    static inline const QString kRazaoSocial = QStringLiteral("Frigorífico Korva do Sul Ltda");

    void SetUp() override;
    void TearDown() override;

    // Notes one inconsistency of the accounting posting in the session
    // (grava_inconsistencia records the notes).
    void noteInconsistency(double empresa, const QDate& data, double chave, const QString& especie,
                           const QString& documento, const QString& descricao);
    int recordedRows();

    testsupport::ScratchDatabase dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Database> database;
};

}  // namespace errortest
