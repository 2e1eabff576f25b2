#pragma once
// LineMaintenanceWindow: the pattern of the two windows that correct a
// bulletin's stored lines in an editable grid (report lines, ICMS statement
// lines). The list's current bulletin (F_BoletimAbate) is the one edited.
//
// Every posted line is written at once: the checks run before posting (the
// first column left null shows its message and the line stays in edit mode
// with what was typed), then the line is applied through the update object.
// A line the database refuses stays on screen as typed, marked as not yet
// written, and the error window shows the database's words; it is written
// with the next line posted, or when the window closes. "Excluir" deletes at
// once, without a question; a deletion the database refuses brings the line
// back. Closing posts a new line that holds what the clerk typed, through the
// same checks (a refusal keeps the window open); a new line holding nothing
// but what the window fills in goes with the window.
//
// Entering the grid puts the current line into edit mode (or starts a new
// line when there is none); Enter in the grid moves on as Tab does. The
// user's rights of the list window apply: no insert right, no new line; no
// update right, no change of a line; no delete right, no deletion.
//
// A bulletin without lines gets them from the database package when the
// window opens, as its first printout would (not for a user without the
// insert right); the strip says when there are still none, or when no
// bulletin is selected (nothing can be added then).

#include "framework/C_Form5.h"
#include "platform/db/UpdateSQL.h"
#include "printing/FiscalModel.h"

#include <QList>
#include <QPointer>
#include <QString>

class QLabel;

namespace db {
class DataSource;
class Field;
class Query;
}  // namespace db
namespace ui {
class DBGrid;
class LangComponent;
class Panel;
}  // namespace ui

class TF_BoletimAbate;

class LineMaintenanceWindow : public TF_Single_Form5 {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "LineMaintenanceWindow")
public:
    // ---- components ----
    ui::Panel* Panel1 = nullptr;           // the strip above the grid, 26 high
    QLabel* Label_Situacao = nullptr;      // says when there is nothing to edit
    ui::SpeedButton* B_Inserir = nullptr;  // hint "Novo"
    ui::SpeedButton* B_Deletar = nullptr;  // hint "Excluir"
    ui::DBGrid* DBGrid1 = nullptr;
    ui::MenuItem* Exporta1 = nullptr;  // "E&xporta", Ctrl+E: the lines to a spreadsheet file
    ui::LangComponent* exportTexts = nullptr;  // the entry's three languages

    // ---- handlers ----
    virtual void B_InserirClick(QObject* Sender);  // starts a new line
    virtual void B_DeletarClick(QObject* Sender);  // deletes the current line at once
    virtual void DBGrid1Enter(QObject* Sender);    // the current line into edit mode
    virtual void DBGrid1KeyDown(QObject* Sender);  // Enter moves on as Tab
    // Writes the grid as shown, the line being edited as typed, to a file the user picks.
    virtual void Exporta1Click(QObject* Sender);

protected:
    // A column that must not be null when a line is posted, with its message.
    struct Check {
        QString field;
        QString message;
    };
    // What tells the two windows apart.
    struct Lines {
        db::Query* query = nullptr;
        db::DataSource* source = nullptr;
        db::UpdateSQL* update = nullptr;
        QString keyField;  // drawn from `sequence` for a new line
        QString sequence;
        QList<Check> checks;  // in the order they are made
        // Filled in by the window for a new line, besides the key and the
        // bulletin: a new line holding only these is untouched.
        QStringList newLineFields;
        // Fills the lines of the current bulletin through the package.
        void (*fill)(const printing::BulletinKey& bulletin) = nullptr;
    };
    explicit LineMaintenanceWindow(QObject* owner);
    // Binds the window to its lines: grid, events, update object. Call once
    // from the subclass's constructor, after its queries exist.
    void bindLines(const Lines& lines);
    // Puts a label of the subclass at the left end of the strip.
    void addStripLabel(QLabel* label);

    // Steps of the pattern, run by the subclass's handlers of its query.
    void newLineDefaults(db::Query& DataSet);  // key and owning bulletin
    void checkLine(db::Query& DataSet);        // the checks, in order
    void writeLines(db::Query& DataSet);       // apply, then clear the cache

    // The list window and its current bulletin (0 when its list is empty).
    TF_BoletimAbate& listWindow() const;
    double currentBulletin() const;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, CloseAction& Action) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;

private:
    bool inGrid(const QWidget* w) const;
    // The new line holds a value the clerk gave it.
    bool newLineHoldsValues(db::Query& q) const;
    void showSituation();
    // Another clerk changed or deleted a line since it was read: the lines
    // as the database holds them now, and the clerk's message thrown.
    [[noreturn]] void reloadAfterConcurrentChange(db::Query& q);
    Lines lines_;
    bool noBulletin_ = false;
    QPointer<QWidget> lastFocus_;  // the window's focused control, last seen
};
