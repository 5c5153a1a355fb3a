#pragma once

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

// A new document of the word processor, written as a typist would: text at
// the end, paragraph ends, then shown.
class WordProcessorDocument
{
public:
    virtual ~WordProcessorDocument() = default;
    // CR LF, and a lone CR or LF, in the text end a paragraph.
    virtual void typeText(const QString &text) = 0;
    virtual void typeParagraph() = 0;
    // Shows the document to the user (true) once it is written.
    virtual void setVisible(bool visible) = 0;
};

// The word processor of the desktop: the document is written as an
// OpenDocument text into the temporary folder and opened with the desktop's
// program for it.
class OdtWordProcessor : public WordProcessorDocument
{
public:
    OdtWordProcessor();
    void typeText(const QString &text) override;
    void typeParagraph() override;
    void setVisible(bool visible) override;

    // The file written by the last setVisible(true) ("" before).
    const QString &fileName() const { return m_file; }
    const QTextDocument &document() const { return m_doc; }

private:
    QTextDocument m_doc;
    QTextCursor m_cursor;
    QString m_file;
};
