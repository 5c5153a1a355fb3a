/*
 * Turns a table of designed rows into live child widgets. build walks the rows in order: it finds
 * the parent by name, lets make create the widget for the row's kind, then names it, places it and
 * enters it in controls. That map is the shared state: later rows find their parents in it, and
 * placeRecordButtons looks up its containers there, so build has to run first. designRects reads
 * the table alone and touches no widget.
 */
#include "ControlTable.h"

#include "DataCombo.h"
#include "ExListView.h"
#include "ImageView.h"
#include "ListView.h"
#include "LockableComboBox.h"
#include "RecordForm.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextEdit>
#include <QTreeWidget>

namespace ControlTable {

namespace {

// A button designed two lines high for a long caption: the caption wraps
// inside it (fitCaptions widens it only when even that does not fit).
class WrappingButton : public QPushButton
{
public:
    WrappingButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
    {
        setProperty("wordWrap", true);
        setAutoDefault(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        // The style draws the button without its text and the caption is drawn on top with word
        // wrap, which the style's own button label does not do. Clearing the text first keeps the
        // caption from appearing twice.
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    }
};

QWidget *make(const Control &row, QWidget *parent, const Maker &own)
{
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case Kind::Frame: {
        auto *f = new QFrame(parent);
        f->setFrameShape(QFrame::StyledPanel);
        return f;
    }
    case Kind::Label:
        return new QLabel(caption, parent);
    case Kind::Text:
        return new QLineEdit(parent);
    case Kind::Memo:
        return new QPlainTextEdit(parent);
    case Kind::Combo: {
        // The user types a value of the list, never adds one.
        auto *cb = new QComboBox(parent);
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        return cb;
    }
    case Kind::LockableCombo:
        return new LockableComboBox(parent);
    case Kind::DataCombo:
        return new DataCombo(parent);
    case Kind::Check:
        return new QCheckBox(caption, parent);
    case Kind::Option:
        return new QRadioButton(caption, parent);
    case Kind::Button: {
        auto *b = new QPushButton(caption, parent);
        b->setAutoDefault(false);
        return b;
    }
    case Kind::WrapButton:
        return wrappingButton(caption, parent);
    case Kind::Tree: {
        auto *t = new QTreeWidget(parent);
        t->setHeaderHidden(true);
        return t;
    }
    case Kind::List:
        return new ListView(parent);
    case Kind::ExList:
        return new ExListView(parent);
    case Kind::Picture:
        return new ImageView(parent);
    case Kind::Rich: {
        auto *t = new QTextEdit(parent);
        t->setReadOnly(true);
        return t;
    }
    case Kind::Own:
        break;
    }
    // A row of kind Own needs a maker: where asserts are compiled out, calling an empty
    // std::function throws std::bad_function_call.
    Q_ASSERT_X(own, "ControlTable::build", row.name);
    return own(row, parent);
}

} // namespace

void build(QWidget *window, const Control *rows, std::size_t count, Controls &controls,
           const Maker &own)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Control &row = rows[i];
        // An empty parent name means the window itself. A name not yet in controls gives nullptr,
        // so the row of a container has to stand before the rows that lie in it.
        QWidget *parent = *row.parent ? controls.value(QLatin1String(row.parent)) : window;
        Q_ASSERT_X(parent, "ControlTable::build", row.parent);
        QWidget *w = make(row, parent, own);
        w->setObjectName(QLatin1String(row.name));
        w->setGeometry(Twips::rect(row.left, row.top, row.width, row.height));
        controls.insert(QLatin1String(row.name), w);
    }
}

QPushButton *wrappingButton(const QString &caption, QWidget *parent)
{
    return new WrappingButton(caption, parent);
}

QString arrayName(const char *name, int index)
{
    // arrayName("txtFeld", 3) gives "txtFeld(3)".
    return QLatin1String(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QHash<QString, QRect> designRects(const Control *rows, std::size_t count)
{
    QHash<QString, QRect> r;
    // The rectangles stay in twips, relative to the row's parent, unlike the converted geometry
    // that build sets.
    for (std::size_t i = 0; i < count; ++i)
        r.insert(QLatin1String(rows[i].name),
                 QRect(rows[i].left, rows[i].top, rows[i].width, rows[i].height));
    return r;
}

void placeRecordButtons(const RecordForm &form, const Control *rows, std::size_t count,
                        const Controls &controls)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Control &row = rows[i];
        QPushButton *b = form.button(QLatin1String(row.name));
        // setParent hides the button and moves it to the new parent's origin, so the geometry and
        // show() have to follow it. An empty parent name does not mean the window here as it does
        // in build: the lookup would give nullptr and the button would become a window of its own.
        b->setParent(controls.value(QLatin1String(row.parent)));
        b->setGeometry(Twips::rect(row.left, row.top, row.width, row.height));
        b->show();
    }
}

} // namespace ControlTable
