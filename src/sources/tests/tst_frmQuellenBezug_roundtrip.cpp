// The source link dialog reached from the source window's feature list: a
// new link made with "Neu..." and deleted again from its row, with the list
// rebuilt after each, on both database kinds.
#include "tst_frmQuelle.h"

#include "sources/frmQuellenBezug.h"

#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>

namespace {

// Drives the link dialog from the feature list of the source window and checks the list,
// tbQuellenBezug and the protocol after each step. onDialog() must be called before doubleClick(),
// because the dialog is opened and played while the double-click is handled. The test makes a link
// first and then deletes that same link, so its second half depends on the first.
class SourceLinkRoundTrip : public SourceWindowTest
{
protected:
    void SetUp() override
    {
        SourceWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        source(501, "Foto 1", 40, 1);
        // Number 17 exists in excavations 40 and 41. The source belongs to 40, so the combo must
        // offer 201 and 204 only, and picking "17" must give 204, not 205.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (201, '10', 40, 10, ' ', 0, 'b201'), (204, '17', 40, 17, ' ', 0, "
                  "'b204'), (205, '17', 41, 17, ' ', 0, 'b205')"));
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                  "VALUES (501, 201, 391)"));
    }
    void TearDown() override
    {
        Navigation::resetContextForTests();
        SourceWindowTest::TearDown();
    }

    // Joins the first two columns of each row, the record's ID and its number, as in "201|10".
    static QStringList rows(const QTreeWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(0) + u("|") + l->topLevelItem(i)->text(1);
        return out;
    }
    // A double-click as a person makes it: press, release, double-click,
    // release.
    static void doubleClick(QTreeWidget *l, int row)
    {
        const QPoint pos = l->visualItemRect(l->topLevelItem(row)).center();
        // The release comes twice, once after each press, and by then no button is held down any
        // more.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const bool up = type == QEvent::MouseButtonRelease;
            QMouseEvent e(
                type, QPointF(pos), QPointF(l->viewport()->mapToGlobal(pos)), Qt::LeftButton,
                up ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton), Qt::NoModifier);
            // Item views take their mouse events through the viewport, and pos is in its
            // coordinates.
            QApplication::sendEvent(l->viewport(), &e);
        }
        flush();
    }
    // Plays the user in the link dialog the next double-click opens.
    void onDialog(const std::function<void(frmQuellenBezug *)> &user)
    {
        m_ran = false;
        // Copies user into the handler, which runs after onDialog() has returned.
        dialogs().setDialogHandler(u("frmQuellenBezug"), [this, user](QDialog *d) {
            // Set before the cast is checked: m_ran tells that a dialog came up, and the assertion
            // below that it was the right one.
            m_ran = true;
            auto *form = qobject_cast<frmQuellenBezug *>(d);
            ASSERT_NE(form, nullptr) << "the real link dialog opens";
            user(form);
        });
    }

    // Without this flag a double-click that opens nothing would skip the checks inside the handler
    // and go unnoticed.
    bool m_ran = false;
};

TEST_P(SourceLinkRoundTrip, NewLinkFromNeuRowIsListedAndItsRowDeletesIt)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    auto *features = ctl<ListView>(w, "lvBefund");
    ASSERT_EQ(rows(features), (QStringList{u("Neu...|Neu..."), u("201|10")}));

    onDialog([](frmQuellenBezug *d) {
        EXPECT_TRUE(d->UpdateModus);
        EXPECT_EQ(d->dbcQuellBezug->count(), 2) << "the features of the source's excavation";
        d->dbcQuellBezug->pickText(u("17"));
        ctl<QPushButton>(d, "btnAktualisieren")->click();
    });
    doubleClick(features, 0);
    EXPECT_TRUE(m_ran);
    EXPECT_EQ(rows(features), (QStringList{u("Neu...|Neu..."), u("201|10"), u("204|17")}));
    // Kept for the protocol checks, which must name this very link both when it is made and when
    // it is deleted.
    const qint32 linkID =
        value(u("SELECT QuellenBezugID FROM tbQuellenBezug WHERE BezugID = 204")).toInt();
    EXPECT_EQ(value(u("SELECT QuellenID || '|' || QuellenBezugKategorie || '|' || "
                      "LENGTH(mGUID) FROM tbQuellenBezug WHERE BezugID = 204"))
                  .toString(),
              u("501|391|38"));
    // Bezeichnung holds the ID of the source, 501, and not that of the feature.
    EXPECT_EQ(value(u("SELECT ProtTable || '|' || ID || '|' || Bezeichnung || '|' || Vorgang "
                      "FROM tbProtokoll WHERE Vorgang = 'angelegt'"))
                  .toString(),
              u("tbQuellenBezug|%1|501|angelegt").arg(linkID));

    // Queued before the double-click, since the question comes up while the delete click is still
    // running.
    script({u("msgbox: Ja")});
    onDialog([](frmQuellenBezug *d) {
        EXPECT_FALSE(d->UpdateModus);
        EXPECT_EQ(d->dbcQuellBezug->text(), u("17"));
        ctl<QPushButton>(d, "btnDelete")->click();
    });
    // Row 2 is the new link, after "Neu..." and feature 10.
    doubleClick(features, 2);
    EXPECT_TRUE(m_ran);
    EXPECT_EQ(rows(features), (QStringList{u("Neu...|Neu..."), u("201|10")}));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE BezugID = 204")), 0);
    // The deletion is logged as tbQuellenbezug with a small b, unlike the creation above, and the
    // comparison is case-sensitive.
    EXPECT_EQ(value(u("SELECT ProtTable || '|' || ID || '|' || Vorgang FROM tbProtokoll "
                      "WHERE Vorgang = 'gelöscht'"))
                  .toString(),
              u("tbQuellenbezug|%1|gelöscht").arg(linkID));
}

SEDIMO_DB_BACKENDS(SourceLinkRoundTrip);

} // namespace
