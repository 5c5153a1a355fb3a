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
// Stands in for the finds window: the classes its single find is moved to.
class MaterialProbe : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void changeMaterial(int destMat) { movedTo << destMat; }
    QList<int> movedTo;
};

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

TEST_F(AsgSucheOpt, MaterialModeOffersTheSixClassesAndOkMovesToTheOneSet)
{
    const struct
    {
        int preselected;
        int chosen; // -1: closed without OK
        QList<int> moves;
    } cases[] = {{0, 4, {4}}, {5, -1, {}}, {2, 2, {2}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.preselected);
        MaterialProbe finds;
        QStringList captions;
        int checked = -1;
        QString title;
        dialogs().setDialogHandler(QStringLiteral("frmAsgSucheOpt"), [&](QDialog *d) {
            title = d->windowTitle();
            expectCaptionsFit(d);
            for (int i = 0; i < frmAsgSucheOpt::MaterialCount; ++i) {
                auto *o = d->findChild<QRadioButton *>(QStringLiteral("optSuche(%1)").arg(i));
                ASSERT_NE(o, nullptr) << i;
                captions << o->text();
                if (o->isChecked())
                    checked = i;
            }
            if (c.chosen < 0) {
                d->close();
                return;
            }
            d->findChild<QRadioButton *>(QStringLiteral("optSuche(%1)").arg(c.chosen))->click();
            d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        frmAsgSucheOpt::showChangeMaterial(c.preselected, &finds);
        EXPECT_EQ(title, QString::fromUtf8("Material ändern"));
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Keramik"), QStringLiteral("Glas"),
                                         QStringLiteral("Metall"), QStringLiteral("Organisch"),
                                         QStringLiteral("Stein"), QStringLiteral("Sonstiges")}));
        EXPECT_EQ(checked, c.preselected);
        EXPECT_EQ(finds.movedTo, c.moves);
    }
}

} // namespace

#include "tst_frmAsgSucheOpt.moc"
