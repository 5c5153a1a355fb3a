// The "Gehe zu..." option dialog of the excavation window, against a stand-in
// for that window.
#include "search/frmAsgSucheOpt.h"

#include "core/Module1_state.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestFixtures.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

// Stands in for the excavation window: its key option and the refills of
// its go-to list.
class GotoListProbe : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int SearchOpt MEMBER SearchOpt)
public:
    GotoListProbe() { setObjectName(QStringLiteral("frmAsgEingabe")); }
    Q_INVOKABLE void fillAsgNr() { refilledWith << SearchOpt; }
    int SearchOpt = 0;
    QList<int> refilledWith;
};

namespace {

class AsgSucheOpt : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        Navigation::registerWindow(QStringLiteral("frmAsgEingabe"), [this](qint16) {
            probe = new GotoListProbe;
            return probe.data();
        });
    }
    void TearDown() override
    {
        Navigation::resetOpenerForTests();
        delete probe.data();
        SedimoTest::TearDown();
    }
    GotoListProbe *window()
    {
        Navigation::LoadNewDoc(4);
        return probe.data();
    }
    QPointer<GotoListProbe> probe;
};

TEST_F(AsgSucheOpt, ShowsTheFiveKeysWithTheCurrentOneChosen)
{
    GotoListProbe *w = window();
    ASSERT_NE(w, nullptr);
    w->SearchOpt = 2;
    QStringList captions;
    int chosen = -1;
    QString title;
    dialogs().setDialogHandler(QStringLiteral("frmAsgSucheOpt"), [&](QDialog *d) {
        title = d->windowTitle();
        expectCaptionsFit(d);
        for (int i = 0; i < frmAsgSucheOpt::OptionCount; ++i) {
            auto *o = d->findChild<QRadioButton *>(QStringLiteral("optSuche(%1)").arg(i));
            ASSERT_NE(o, nullptr) << i;
            captions << o->text();
            if (o->isChecked())
                chosen = i;
        }
        d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    frmAsgSucheOpt::showOptions();
    EXPECT_EQ(title, QStringLiteral("Gehe zu..."));
    EXPECT_EQ(captions, (QStringList{Module1::ncTitel_Asg_Bez(), Module1::ncTitel_Asg_LfdNr(),
                                     Module1::ncKennzeichen(), Module1::ncGrabungsnr(),
                                     QStringLiteral("Lage")}));
    EXPECT_EQ(captions.first(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(w->refilledWith, QList<int>{2});
}

TEST_F(AsgSucheOpt, ChoosingAnOptionSetsTheKeyAtOnceAndOkRefillsTheList)
{
    GotoListProbe *w = window();
    ASSERT_NE(w, nullptr);
    const struct
    {
        int option;
        bool ok;
        QList<int> refills;
    } cases[] = {{3, true, {3}}, {1, false, {}}, {4, true, {4}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        w->refilledWith.clear();
        int seenBeforeOk = -1;
        dialogs().setDialogHandler(QStringLiteral("frmAsgSucheOpt"), [&](QDialog *d) {
            d->findChild<QRadioButton *>(QStringLiteral("optSuche(%1)").arg(c.option))->click();
            seenBeforeOk = w->SearchOpt;
            if (c.ok)
                d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            else
                d->close();
        });
        frmAsgSucheOpt::showOptions();
        EXPECT_EQ(seenBeforeOk, c.option);
        EXPECT_EQ(w->SearchOpt, c.option);
        EXPECT_EQ(w->refilledWith, c.refills);
    }
}

} // namespace

#include "tst_frmAsgSucheOpt.moc"
