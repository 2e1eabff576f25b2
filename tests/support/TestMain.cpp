// Entry point of every test executable: one QApplication on the offscreen
// platform (unless told otherwise) around the whole GoogleTest run. The
// user's settings (window sizes, remembered choices) live in a folder of the
// run's own, emptied before each test: no test reads what another one, or
// the person running them, left there.

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FreshUserSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("korva"),
                  QStringLiteral("korva"))
            .clear();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshUserSettings);
    return RUN_ALL_TESTS();
}
