#pragma once

#include "core_ui/AssignmentDialog.h"

class QLabel;

// The two dialogs that tie a feature to one of its excavation's building
// phases or feature complexes. Both are opened from the feature window's
// lists, which refill themselves once the dialog has closed.
class FeatureGroupLinkDialog : public AssignmentDialog
{
    Q_OBJECT
protected:
    FeatureGroupLinkDialog(const LinkKind &kind, QComboBox *list, QWidget *parent);

    qint32 readContextID() const override;
    qint32 linkToShow() const override;
    qint32 rightsExcavation() const override;
    // Only the feature's own links decide: a feature without any starts a
    // new one, whatever other features hold.
    bool noLinkAtAll() override;
    void afterContextWritten() override;
    // A link asked for that the feature does not hold: the user is told and
    // the dialog closes. True when that happened.
    bool closedForMissingLink();
    // The list from a query whose ids are bound; the placeholder id 0 is
    // never offered, since choosing it could store nothing.
    void fillFrom(const QString &sql, const QVariantList &args);
};

// Building phase of a feature (document 15).
class frmBaubezug : public FeatureGroupLinkDialog
{
    Q_OBJECT
public:
    explicit frmBaubezug(QWidget *parent = nullptr);

protected:
    void fillLabels() override;
    void fillChoiceList() override;
    QString missingChoiceText() const override;
    QString deleteText() const override;
    void Form_Activate() override;

    QLabel *LabelBfnNr = nullptr;
    QLabel *LblBfnNr = nullptr;
    QLabel *LabelBfnKomplex = nullptr;
    QComboBox *CBBfnBauID = nullptr;
};

// Feature complex of a feature (document 14). In the extended variant the
// complexes reach a feature only through its trenches.
class frmBfnKompZu : public FeatureGroupLinkDialog
{
    Q_OBJECT
public:
    explicit frmBfnKompZu(QWidget *parent = nullptr);

    bool leseDaten() override;

protected:
    void fillLabels() override;
    void fillChoiceList() override;
    QString missingChoiceText() const override;
    QString deleteText() const override;
    void Form_Activate() override;

    QLabel *LabelBfnNr0 = nullptr;
    QLabel *lblBfnNr = nullptr;
    QLabel *LabelBfnKomplex = nullptr;
    QComboBox *CBBfnKompID = nullptr;
};
