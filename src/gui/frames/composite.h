#pragma once

#include "gui/frames/frame_base.h"

class QSplitter;
class QTabWidget;

namespace morvane {

class TRegistryKey;

/// A frame of named parts, whose placement is stored part by part. Descendants say how the parts are laid out.
class TfrmComposite : public TfrmBase {
    Q_OBJECT

public:
    /// The composite owns the control from now on.
    void AddPart(const QString& name, QWidget* control, const QString& caption = {}, const QIcon& image = {});
    /// Deletes the part.
    void RemovePart(QWidget* control);
    int PartCount() const { return int(parts_.size()); }

    /// Each part gets the subkey of its name.
    void StorePlacement(const QString& key) const;
    void RestorePlacement(const QString& key);

protected:
    struct TPart {
        QString Name;
        QWidget* Control;
        QString Caption;
        QIcon Image;
    };

    using TfrmBase::TfrmBase;

    const QList<TPart>& Parts() const { return parts_; }
    virtual void PlacePart(const TPart& part) = 0;
    virtual void PartsChanged() {}
    virtual void StorePart(int index, const TRegistryKey& key) const = 0;
    virtual void RestorePart(int index, const TRegistryKey& key) = 0;

private:
    QList<TPart> parts_;
};

/// Shows each part on a tab.
class TfrmTabComposite : public TfrmComposite {
    Q_OBJECT

public:
    explicit TfrmTabComposite(QWidget* parent = nullptr);

    std::function<void(int index)> OnPageChange;

protected:
    void PlacePart(const TPart& part) override;
    void StorePart(int index, const TRegistryKey& key) const override;
    void RestorePart(int index, const TRegistryKey& key) override;

private:
    QTabWidget* tabs_;
};

/// Stacks its parts with splitters between them. The main part takes the free room; the others can be collapsed, by
/// dragging or by the "Hide" link that a titled part gets. A part's maximum height is its limit.
class TfrmSplittedComposite : public TfrmComposite {
    Q_OBJECT

public:
    explicit TfrmSplittedComposite(QWidget* parent = nullptr);

    /// Without one, the last part is the main part.
    void SetMainPart(QWidget* control);
    bool IsOpen(const QWidget* control) const;
    void SetOpen(QWidget* control, bool open);
    /// Collapses every side part; when all are collapsed already, opens them.
    void ToggleMaximize();

protected:
    void PlacePart(const TPart& part) override;
    void PartsChanged() override;
    void StorePart(int index, const TRegistryKey& key) const override;
    void RestorePart(int index, const TRegistryKey& key) override;

private:
    QWidget* MainPart() const;
    QList<QWidget*> SideParts() const;
    bool IsAnySideOpen() const;
    void Resize(QWidget* control, int size);
    void RememberSizes();
    void UpdateLinks();

    QSplitter* splitter_;
    QPointer<QWidget> mainPart_;
    /// The height that each side part has, or had before it was collapsed.
    QHash<const QWidget*, int> openSizes_;
};

} // namespace morvane
