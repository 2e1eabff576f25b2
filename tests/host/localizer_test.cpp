// The grid localizer: its file, the language it selects and the texts it
// gives the grid views.

#include "host/GridLocalizer.h"
#include "platform/ui/BuiltInTexts.h"
#include "platform/ui/ViewGrid.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes small language files, loads them into a GridLocalizer and checks which language it
// selects and what text an empty grid view then shows. Activate puts the localizer's texts into
// state that the views share, and Deactivate must bring the built-in text back. The temporary
// directory has to outlive the load, since the file lives in it.
QString writeFile(const QTemporaryDir& dir, const QByteArray& text) {
    const QString name = dir.filePath("traducaodevexpress.ini");
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return name;
}

struct LocalizerCase {
    const char* name;
    QByteArray file;
    int index;
    QString expectedLanguage;
    QString expectedText;  // of an empty view
};

class GridLocalizerTest : public ::testing::TestWithParam<LocalizerCase> {
protected:
    // Clears the shared texts even when an assertion ends the test before Deactivate, so one case
    // cannot colour the next.
    ~GridLocalizerTest() override { ui::setBuiltInTexts({}); }
};

TEST_P(GridLocalizerTest, SelectsTheLanguageAndTranslatesTheViews) {
    QTemporaryDir dir;
    GridLocalizer localizer;
    ASSERT_TRUE(localizer.LoadFromFile(writeFile(dir, GetParam().file)));
    localizer.SetLanguageIndex(GetParam().index);
    localizer.Activate();
    // Compares the index read back, not the one requested: in the clamped case 1 is asked for, but
    // the only language sits at 0.
    EXPECT_EQ(localizer.Languages().value(localizer.LanguageIndex()), GetParam().expectedLanguage);
    EXPECT_EQ(ui::ViewGrid::NoDataText(), GetParam().expectedText);
    localizer.Deactivate();
    EXPECT_EQ(ui::ViewGrid::NoDataText(), "<Nenhum dado para exibir>");
}

const QByteArray kTwoLanguages =
    "; grid texts\n[Português]\nGridNoDataInfoText=<Sem dados>\n"
    "[Español]\nGridNoDataInfoText=<No hay datos para mostrar>\n";

// In the last case language B is selected but lacks the grid key, so the view keeps its built-in
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLocalizerTest,
    ::testing::Values(LocalizerCase{"SecondLanguage", kTwoLanguages, 1,
                                    QString::fromUtf8("Español"), "<No hay datos para mostrar>"},
                      LocalizerCase{"ClampedToTheOnlyLanguage",
                                    "[English]\nGridNoDataInfoText=<No data>\n", 1, "English",
                                    "<No data>"},
                      LocalizerCase{"KeyMissingKeepsBuiltIn", "[A]\n[B]\nOther=x\n", 1, "B",
                                    "<Nenhum dado para exibir>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridLocalizerFileTest, MissingFileChangesNothing) {
    GridLocalizer localizer;
    EXPECT_FALSE(localizer.LoadFromFile("/nonexistent/traducaodevexpress.ini"));
    EXPECT_TRUE(localizer.Languages().isEmpty());
    EXPECT_FALSE(localizer.Active());
}

}  // namespace
