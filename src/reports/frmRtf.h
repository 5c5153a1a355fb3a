#pragma once

#include <QTextEdit>
#include <QWidget>

class Recordset;

// The rich-text control of the document window. Its property "Text" is the
// document as plain text: setting it replaces the content, reading it gives
// the lines ended by CR LF.
class RtfTextControl : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    explicit RtfTextControl(QWidget *parent = nullptr);
    QString Text() const;
    void setText(const QString &text);
};

// The document window: one rich-text document, a new window each time it
// is opened.
class frmRtf : public QWidget
{
    Q_OBJECT
public:
    explicit frmRtf(QWidget *parent = nullptr);
    RtfTextControl *rtfTextControl = nullptr;

    // Writes the diary rows (first column the entry id, then the date and
    // the chosen columns under their titles) as plain text; the column
    // "Mitarbeiter" lists the day's attendance.
    void TGBAusgabeRTF(Recordset &rs);

    // The meeting report: "Besprechung Nummer n", then for each row every
    // column's title and value on a line of its own, as plain text.
    void RTFBesprechungAusgabe(Recordset rows, qint32 BespNr);
};
