// Qt's own dialogs and buttons speak German once the program's start has
// loaded Qt's translations.
#include "core/TextLiterals.h"
#include "core_ui/UiServices.h"
#include "testsupport/TestFixtures.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Translations apply to the whole program, so the fixture owns the translator and takes it out
// again after each test.
class GermanDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        translator = UiServices::installTranslations();
        if (!translator) {
            // On the build server a missing translation file is an error; elsewhere the test is
            // skipped. TearDown still runs in both cases, so it must cope with a null translator.
            if (ciRun())
                FAIL() << "qtbase_de.qm is missing (tools/deps.sh installs "
                          "qt6-translations-l10n)";
            GTEST_SKIP() << "qtbase_de.qm is missing";
        }
    }
    void TearDown() override
    {
        // The other tests of this program see Qt's own texts.
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    QTranslator *translator = nullptr;
};

TEST_F(GermanDialogs, QtsOwnTextsAreGerman)
{
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), u("Suchen in:"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), u("Abbrechen"));
}

TEST_F(GermanDialogs, TheFolderDialogShowsGermanCaptions)
{
    QFileDialog dialog;
    // The test looks up labels and buttons as child widgets, and only Qt's own dialog has them; a
    // native one is drawn by the system.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // This object name is set inside Qt's dialog, so the pointer is checked before use.
    auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), u("Suchen in:"));
    QStringList captions;
    for (const QPushButton *b : dialog.findChildren<QPushButton *>())
        captions << b->text();
    EXPECT_TRUE(captions.contains(u("Abbrechen"))) << captions.join(u(", ")).toStdString();
}

} // namespace
