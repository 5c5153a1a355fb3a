// A feature's relation graph: the DOT text per relation kind, laid out by
// the outside `dot` program as the check of where each related feature
// stands, the escaping of feature numbers, and the picture in the
// description viewer.
#include "excavation/Navigation_stratdot.h"
#include "excavation/mGraphiz.h"
#include "reports/frmBeschreibung.h"

#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestFixtures.h"

#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QScrollArea>
#include <QTextEdit>
#include <QXmlStreamReader>

namespace {

// A feature's relations as the feature window reads them: kind, related
// feature's number.
Recordset relationRows(const QList<QPair<qint32, QString>> &rows)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(u("StratAuswahlID"), QMetaType::Int);
    rs.appendField(u("BfnNr"), QMetaType::QString, 255);
    rs.open();
    for (const auto &row : rows) {
        rs.addNew();
        rs.setValue(0, FieldValue(row.first));
        rs.setValue(1, FieldValue(row.second));
        rs.update();
    }
    return rs;
}

struct Layout
{
    bool parsed = false;
    QString error;
    QMap<QString, double> y; // node name -> height (greater is higher)
    QStringList recordLabels;
};

// Lays the text out with the dot program and reads its plain output.
Layout layoutWithDot(const QString &dot, const QString &program)
{
    Layout out;
    QProcess p;
    p.start(program, {u("-Tplain")});
    p.write(dot.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(20000);
    out.error = QString::fromUtf8(p.readAllStandardError());
    out.parsed = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u("\n"))) {
        if (!line.startsWith(u("node ")))
            continue;
        // node <name> x y w h <label> ...; a quoted name may hold blanks.
        QString rest = line.mid(5);
        QString name;
        if (rest.startsWith(QLatin1Char('"'))) {
            int i = 1;
            for (; i < rest.size() && rest[i] != QLatin1Char('"'); ++i)
                if (rest[i] == QLatin1Char('\\'))
                    ++i;
            name = rest.mid(1, i - 1);
            rest = rest.mid(i + 2);
        } else {
            name = rest.section(QLatin1Char(' '), 0, 0);
            rest = rest.section(QLatin1Char(' '), 1);
        }
        out.y.insert(name, rest.section(QLatin1Char(' '), 1, 1).toDouble());
        if (line.contains(u(" record ")))
            out.recordLabels << line;
    }
    return out;
}

// The texts the dot program draws for the graph, read from its SVG output
// (entities decoded), sorted.
QStringList drawnTexts(const QString &dot, const QString &program, QString *error)
{
    QProcess p;
    p.start(program, {u("-Tsvg")});
    p.write(dot.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(20000);
    *error = QString::fromUtf8(p.readAllStandardError());
    QStringList texts;
    QXmlStreamReader svg(p.readAllStandardOutput());
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u("text"))
            texts << svg.readElementText();
    }
    if (svg.hasError())
        *error += svg.errorString();
    texts.sort();
    return texts;
}

} // namespace

class StratGraph : public SedimoTest
{
protected:
    void TearDown() override
    {
        frmBeschreibung::unload();
        SedimoTest::TearDown();
    }
};

TEST_F(StratGraph, TextPerKindGroupNamesOwnNodeRecordAndRankStatements)
{
    Recordset rs = relationRows({{864, u("7")},
                                 {402, u("13")},
                                 {865, u("5")},
                                 {866, u("8")},
                                 {402, u("14")},
                                 {1000, u("99")},
                                 {403, u("6")}});
    EXPECT_EQ(Navigation::stratDotText(rs, u("12")),
              u("digraph g { Node [shape=box,fontsize=11,width=.1,height=.1]; ratio=auto\r\n"
                "Page = \"100,100\";\r\n"
                "\"12\"[color = red];\r\n"
                "\"7\" -> \"12\" [arrowhead=none];\r\n"
                "\"12\" -> \"5\" [arrowhead=none];\r\n"
                "\"8\"[color = red];\r\n"
                "{rank = same;\"12\"; \"8\";};\r\n"
                "\"12\" -> \"6\" [arrowhead=none];\r\n"
                "\r\n"
                "\"12\"[shape=record,label=\"<f0>12|<f1>13|<f2>14\"];\r\n"
                "}"));
}

TEST_F(StratGraph, NothingToDrawGivesNoTextAndKeepsThePicture)
{
    QLabel picture;
    picture.setPixmap(QPixmap(5, 5));
    Recordset empty = relationRows({});
    EXPECT_TRUE(Navigation::stratDotText(empty, u("12")).isEmpty());
    Navigation::writeStratDot(empty, &picture, u("12"));
    EXPECT_FALSE(empty.isOpen()) << "the recordset is closed in every case";
    EXPECT_EQ(picture.pixmap().size(), QSize(5, 5));

    Recordset oneField = Recordset::disconnected();
    oneField.appendField(u("StratAuswahlID"), QMetaType::Int);
    oneField.open();
    oneField.addNew();
    oneField.setValue(0, FieldValue(864));
    oneField.update();
    EXPECT_TRUE(Navigation::stratDotText(oneField, u("12")).isEmpty());

    // Only kinds that are not drawn: the own node alone.
    Recordset unknownKinds = relationRows({{1000, u("7")}, {0, u("9")}});
    const QString text = Navigation::stratDotText(unknownKinds, u("12"));
    EXPECT_TRUE(text.contains(u("\"12\"[color = red];")));
    EXPECT_FALSE(text.contains(u("\"7\"")));
}

TEST_F(StratGraph, DotPutsEarlierAboveLaterBelowAndContemporaryLevel)
{
    const QString dot = outsideChecker(u("dot"));
    if (dot.isEmpty())
        return;
    struct Case
    {
        qint32 kind;
        int expected; // +1 above the own node, -1 below, 0 level
    };
    const Case cases[] = {{397, 1},  {401, 1},  {864, 1},  {398, -1},
                          {400, -1}, {403, -1}, {865, -1}, {866, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Recordset rs = relationRows({{c.kind, u("7")}, {864, u("1")}});
        const Layout l = layoutWithDot(Navigation::stratDotText(rs, u("12")), dot);
        ASSERT_TRUE(l.parsed) << l.error.toStdString();
        const double own = l.y.value(u("12"));
        const double related = l.y.value(u("7"));
        if (c.expected > 0)
            EXPECT_GT(related, own);
        else if (c.expected < 0)
            EXPECT_LT(related, own);
        else
            EXPECT_DOUBLE_EQ(related, own);
    }
    // The same unit: one record box for 12 with 3 and 4 as its fields.
    Recordset same = relationRows({{402, u("3")}, {402, u("4")}, {864, u("7")}});
    const Layout l = layoutWithDot(Navigation::stratDotText(same, u("12")), dot);
    ASSERT_TRUE(l.parsed);
    EXPECT_FALSE(l.y.contains(u("3")));
    ASSERT_EQ(l.recordLabels.size(), 1);
    EXPECT_TRUE(l.recordLabels.first().contains(u("<f0>12|<f1>3|<f2>4")));
}

TEST_F(StratGraph, NumbersWithDotCharactersStayOneNodeAndAddNoAttribute)
{
    const QString dot = outsideChecker(u("dot"));
    if (dot.isEmpty())
        return;
    const QString numbers[] = {
        u("1\"2"),
        u("a\\b"),
        u("ende\\"),
        u("x|y"),
        u("{z}"),
        u("<p>"),
        u("12\" image=\"/etc/hostname"),
        u("zwei\r\nZeilen"),
        u("Grube Ä1"),
    };
    for (const QString &n : numbers) {
        SCOPED_TRACE(n.toStdString());
        for (qint32 kind : {864, 402, 866}) {
            SCOPED_TRACE(kind);
            Recordset rs = relationRows({{kind, n}, {865, u("5")}});
            const QString text = Navigation::stratDotText(rs, n + u("-own"));
            const Layout l = layoutWithDot(text, dot);
            ASSERT_TRUE(l.parsed) << l.error.toStdString() << text.toStdString();
            // The own node, "5" and (unless merged into the record) the
            // related node: no number adds a node or an attribute.
            EXPECT_EQ(l.y.size(), kind == 402 ? 2 : 3);
            EXPECT_FALSE(l.error.contains(u("image"))) << l.error.toStdString();
            EXPECT_TRUE(l.recordLabels.isEmpty() || kind == 402);
            // Three texts drawn: the own number and the related one (in the
            // same-unit box its two fields, a "|" in a number splitting
            // none), and "5".
            QString error;
            EXPECT_EQ(drawnTexts(text, dot, &error).size(), 3) << error.toStdString();
        }
    }
}

TEST_F(StratGraph, CraftedNumberMakesGraphvizOpenNoFile)
{
    // Graphviz reports a picture it could not open; its messages go to the
    // program log. A real image attribute shows that it would.
    const QString log = dataPath(u("Sedimo.log"));
    mGraphiz::renderDot(u("digraph g { \"12\"[image=\"/nonexistent/real.png\"]; }"));
    ASSERT_TRUE(readBytes(log).contains("real.png")) << "Graphviz's messages reach the log";
    Recordset crafted = relationRows({{864, u("12\" image=\"/nonexistent/crafted.png")}});
    const QImage picture = mGraphiz::renderDot(Navigation::stratDotText(crafted, u("12")));
    EXPECT_FALSE(picture.isNull());
    EXPECT_FALSE(readBytes(log).contains("crafted.png"));
}

TEST_F(StratGraph, GraphIsRenderedInProcessAndShownInTheViewer)
{
    frmBeschreibung *viewer = frmBeschreibung::instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isVisible()) << "referring to the viewer does not show it";
    Recordset rs = relationRows({{864, u("7")}, {865, u("5")}, {866, u("13")}, {402, u("3")}});
    Navigation::writeStratDot(rs, viewer->picGraphiz, u("12"));
    ASSERT_FALSE(viewer->picGraphiz->pixmap().isNull());
    const QSize picture = viewer->picGraphiz->pixmap().size();
    EXPECT_GT(picture.height(), picture.width() / 4);
    viewer->showGraphiz();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), u("Stratigrafischer Zusammenhang"));
    EXPECT_FALSE(viewer->RTFBeschreibung->isVisible());
    EXPECT_TRUE(viewer->picScroller->isVisible());
    EXPECT_EQ(viewer->size(), picture + QSize(20, 34)); // + 300 and 510 twips
    viewer->grab().save(dataPath(u("graph.png")));
    if (!qEnvironmentVariableIsEmpty("SEDIMO_SHOT_DIR"))
        viewer->grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") + u("/graph-viewer.png"));

    // A text Graphviz cannot read leaves the picture as it was.
    const qint64 before = viewer->picGraphiz->pixmap().cacheKey();
    mGraphiz::dotToPicture(u("digraph g { \"12\" -> }"), viewer->picGraphiz);
    EXPECT_EQ(viewer->picGraphiz->pixmap().cacheKey(), before);
}

TEST_F(StratGraph, DotDrawsEveryNumberExactlyAsTyped)
{
    const QString dot = outsideChecker(u("dot"));
    if (dot.isEmpty())
        return;
    struct Case
    {
        const char *own;
        QList<QPair<qint32, QString>> rows;
        QStringList drawn; // every text in the picture
    };
    const Case cases[] = {
        // Above, below, level: each a node of its own, drawn as typed.
        {"%1",
         {{864, u("%2")}, {865, u("&amp;")}, {866, u("a\"b")}, {864, u("x|y")}},
         {u("%1"), u("%2"), u("&amp;"), u("a\"b"), u("x|y")}},
        // The same unit: fields of the own record box, drawn as typed.
        {"x|y",
         {{864, u("%1")}, {865, u("%2")}, {402, u("&amp;")}, {402, u("a\"b")}, {402, u("%1")}},
         {u("%1"), u("%1"), u("%2"), u("&amp;"), u("a\"b"), u("x|y")}},
        // A number named twice is one node; "%" inside a number, a lone "&",
        // an entity of digits and a backslash are drawn as typed too.
        {"a\\b",
         {{864, u("%1")}, {397, u("%1")}, {866, u("&")}, {865, u("a%1")}, {865, u("&#38;")}},
         {u("%1"), u("&"), u("&#38;"), u("a%1"), u("a\\b")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.own);
        Recordset rs = relationRows(c.rows);
        const QString text = Navigation::stratDotText(rs, u(c.own));
        QString error;
        QStringList expected = c.drawn;
        expected.sort();
        EXPECT_EQ(drawnTexts(text, dot, &error), expected)
            << text.toStdString() << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}
