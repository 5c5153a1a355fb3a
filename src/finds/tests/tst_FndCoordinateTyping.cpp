// What the find ticket makes of a text typed into a coordinate box: a
// number is stored as typed, anything else (nan, infinity, digits beyond a
// double's range) is refused when the box is left, and saving then keeps
// the coordinate stored before.
#include "finds/frmFndGruppen.h"
#include "finds/tests/FindsWindowTest.h"

#include "core/TextLiterals.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

class FindTicketCoordinateTyping : public FindsWindowTest
{
};

} // namespace

TEST_P(FindTicketCoordinateTyping, TypedTextIsStoredAsANumberOrRefusedKeepingTheStoredValue)
{
    rights({2});
    group(1, "1", Grabung, 1);
    single(11, "1.1", 1, 100, 1);
    struct Case
    {
        QString typed;
        bool number;
        double stored; // when a number
    };
    const Case cases[] = {
        {u("nan"), false, 0},
        {u("NaN"), false, 0},
        {u("inf"), false, 0},
        {u("-inf"), false, 0},
        {u("+inf"), false, 0},
        {u("1e400"), false, 0},
        {QString(400, QLatin1Char('9')), false, 0},
        {u("12a"), false, 0},
        {u("1,5"), true, 1.5},
        {u("1.5"), true, 1.5},
        {u("1.000,5"), true, 1000.5},
        {u("-0,25"), true, -0.25},
        {u("3500000,25"), true, 3500000.25},
        {u(""), true, 0},
    };
    // A local and a global box, each with its column.
    const struct
    {
        const char *box;
        const char *column;
    } boxes[] = {{"txtKoord(0)", "FndKoordX"}, {"txtKoord(3)", "FndKoordRechts"}};
    for (const auto &b : boxes) {
        for (const Case &c : cases) {
            SCOPED_TRACE(b.box + QString(u(": ") + c.typed.left(20)).toStdString());
            execRaw(u("UPDATE tbFundGrp SET %1 = 7 WHERE FndGrpID = 1").arg(u(b.column)));
            frmFndGruppen *w = openWindow();
            QLineEdit *box = ctl(w, b.box);
            box->setText(c.typed);
            if (!c.number)
                script({u("msgbox: OK")});
            const int m = mark();
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(box, &out);
            EXPECT_EQ(textsSince(m),
                      c.number ? QStringList() : QStringList{u("Bitte eine gültige Koordinate eingeben!")});
            ASSERT_TRUE(w->SchreibeDaten());
            EXPECT_DOUBLE_EQ(
                value(u("SELECT %1 FROM tbFundGrp WHERE FndGrpID = 1").arg(u(b.column))).toDouble(),
                c.number ? c.stored : 7.0);
            w->contentChanged = false;
            delete w->parentWidget();
        }
    }
}

SEDIMO_DB_BACKENDS(FindTicketCoordinateTyping);
