// Import templates: the window's entry fields as one "Controls" section of
// a small profile file, keys in the fields' tab order.
#include "frmImportTxtFile.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/IniFile.h"
#include "core/Module1_settings.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core_ui/ListView.h"

#include <QCheckBox>
#include <algorithm>
#include <iterator>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QWidget>

namespace {

struct TemplateKey
{
    int tabIndex;
    const char *key; // the control's objectName
};

// The entry fields by ascending tab index: the order of the keys in a
// template and the window's tab order.
constexpr TemplateKey kTemplateKeys[] = {
    {4, "CBCol(0)"},    {7, "txtCode(0)"},   {9, "txtCode(1)"},    {10, "txtCode(7)"},
    {12, "CBCol(4)"},   {17, "txtCode(8)"},  {19, "CBCol(1)"},     {29, "txtCode(2)"},
    {35, "CBCol(2)"},   {36, "txtCode(4)"},  {37, "txtCode(9)"},   {39, "txtCode(10)"},
    {46, "txtCode(5)"}, {47, "CBCol(3)"},    {50, "txtCode(11)"},  {51, "CBCol(5)"},
    {52, "CBCol(6)"},   {54, "txtCode(6)"},  {58, "txtCode(12)"},  {60, "cbDelimeter"},
    {62, "cbDecSymb"},  {63, "chkHeader"},   {65, "cbDelimFnd"},   {66, "chkNewObj"},
    {73, "txtCode(3)"}, {76, "cbDelimBez"},  {77, "cbDelPlanum"},
};
static_assert(std::size(kTemplateKeys) == 27);

constexpr bool ascending()
{
    for (std::size_t i = 1; i < std::size(kTemplateKeys); ++i)
        if (kTemplateKeys[i - 1].tabIndex >= kTemplateKeys[i].tabIndex)
            return false;
    return true;
}
static_assert(ascending());

const QString kSection = QStringLiteral("Controls");
const QString kFilter = QStringLiteral("Importvorlagen (*.ivg)");

// The template the user names for a save (asking before an existing file
// is replaced) or picks for a load; "" when cancelled.
QString templatePath(QObject *owner, bool save)
{
    FileRequest r;
    r.title = save ? QStringLiteral("Geben Sie bitte den Namen der Datei ein.")
                   : QStringLiteral("Geben Sie bitte die Datei an.");
    r.filter = kFilter;
    r.save = save;
    r.confirmOverwrite = true;
    r.owner = owner;
    return DialogService::instance().file(r);
}

// The value a field gives to a template; "" for none.
QString fieldValue(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *b = qobject_cast<const QCheckBox *>(w))
        return b->isChecked() ? QStringLiteral("1") : QString();
    return QString();
}

void setFieldValue(QWidget *w, const QString &value)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(value);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable()) {
            c->setCurrentText(value);
        } else {
            // A pick-only list takes an entry it holds; another text leaves
            // it without a choice.
            c->setCurrentIndex(c->findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        }
    } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
        b->setChecked(value.trimmed().toInt() != 0);
    }
}

} // namespace

void frmImportTxtFile::setTabOrder()
{
    QList<QWidget *> order;
    for (const TemplateKey &k : kTemplateKeys)
        order << m_controls.value(QLatin1String(k.key));
    for (QWidget *w : {static_cast<QWidget *>(cmdLoad), static_cast<QWidget *>(cmdLoadTemplate),
                       static_cast<QWidget *>(cmdSaveTemplate), static_cast<QWidget *>(cmdImport),
                       static_cast<QWidget *>(cmdExit), static_cast<QWidget *>(LVTxt)})
        order << w;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

QWidget *frmImportTxtFile::templateControl(const QString &key) const
{
    for (const TemplateKey &k : kTemplateKeys)
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            return m_controls.value(QLatin1String(k.key));
    return nullptr;
}

QString frmImportTxtFile::readIniSection(const QString &path, const QString &section)
{
    // The whole section, however long: a cut entry would set a wrong code.
    return IniFile(path).sectionEntries(section).join(QChar(0));
}

void frmImportTxtFile::saveTemplate()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub saveTemplate()  "));
    QString path;
    scope.step([&] { path = templatePath(this, true); });
    if (scope.left() || path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".ivg")))
        path += QStringLiteral(".ivg");
    scope.step([&] {
        // The new file holds this save's entries only.
        if (Navigation::FileExists(path))
            QFile::remove(path);
        for (const TemplateKey &k : kTemplateKeys) {
            const QString value = fieldValue(m_controls.value(QLatin1String(k.key)));
            // A value the file cannot hold is skipped, as an unwritable key is.
            if (!value.isEmpty())
                Module1::Write_INI(kSection, QLatin1String(k.key), value, path);
        }
    });
    if (scope.left())
        return;
    DialogService::msgBox(QStringLiteral("Die Vorlage wurde gespeichert."));
}

void frmImportTxtFile::loadTemplate()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub loadTemplate()  "));
    QString path;
    scope.step([&] { path = templatePath(this, false); });
    if (scope.left() || path.isEmpty())
        return;
    scope.step([&] {
        for (QComboBox *c : CBCol)
            c->setCurrentIndex(-1);
        for (QLineEdit *e : txtCode)
            e->clear();
        chkHeader->setChecked(false);
        chkNewObj->setChecked(false);
    });
    QStringList entries;
    scope.step([&] {
        const QString section = readIniSection(path, kSection);
        if (!section.isEmpty())
            entries = section.split(QChar(0));
    });
    // The switches first, the column choices after them: a ticked header or
    // another delimiter reloads the file and empties the column lists, so
    // columns set before that would be lost whatever order the file has.
    const auto isColumn = [this](QWidget *w) {
        return std::find(std::begin(CBCol), std::end(CBCol), w) != std::end(CBCol);
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString &entry : entries) {
            if (scope.left())
                return;
            scope.step([&] {
                // The key ends at the first "=": a column name may hold one.
                const qsizetype eq = entry.indexOf(QLatin1Char('='));
                QWidget *w = eq < 0 ? nullptr : templateControl(entry.left(eq).trimmed());
                // A bad entry is reported once, in the first pass.
                if (pass == 1 && !w)
                    return;
                if (eq < 0)
                    throw SedimoError(SedimoError::invalidArgument().number(),
                                      QStringLiteral("Ungültiger Eintrag: ") + entry,
                                      QStringLiteral("frmImportTxtFile"));
                if (!w)
                    throw SedimoError(SedimoError::invalidArgument().number(),
                                      QStringLiteral("Unbekanntes Steuerelement: ") +
                                          entry.left(eq).trimmed(),
                                      QStringLiteral("frmImportTxtFile"));
                if (isColumn(w) == (pass == 1))
                    setFieldValue(w, entry.mid(eq + 1).trimmed());
            });
        }
    }
    if (scope.left())
        return;
    DialogService::msgBox(QStringLiteral("Die Vorlage wurde geladen."));
}
