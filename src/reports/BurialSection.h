#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <optional>

class ReportContext;
class Recordset;

// The burials of a feature in its catalogue entry: per burial a block of
// captioned lines (preservation, sex, age, body height, pathology, remarks,
// figure references) in the current character format, written at the caret
// in one insertion; the name line "<feature>-<burial>" only when the feature
// holds more than one burial.
class BurialSection
{
public:
    explicit BurialSection(ReportContext &context) : m_ctx(context) {}

    // Nothing at all for a feature without burials. Always true.
    bool SchreibeBestattung(qint32 bfnId);
    // An empty line, then "Abb.:", a tab and SK, Geb, FotoAn, FotoBfnd
    // ("-" for an empty one) joined by ", ", and a line break; "" when the
    // burial has no row of figure references, or the database has no such
    // table (older files lack it).
    static QString getAbbildungenText(qint32 burialId);
    // The printable part of a working note (ReportTexts::printablePart).
    static QString SplitIlvanaKommentar(const QString &text);

private:
    // The text of a lookup entry as the record lookups give it ("-" for a
    // missing entry, "nicht benannt" for one without text), read once per
    // writer.
    QString lookupText(qint32 id);
    static QString figureText(qint32 burialId);
    // The "Abb.:" line of a row of SK, Geb, FotoAn, FotoBfnd after its id.
    static QString figureLine(const Recordset &rs);

    ReportContext &m_ctx;
    std::optional<bool> m_hasFigureTable;
    QHash<qint32, QString> m_lookups;
};
