#pragma once

#include "export/options/xls_colors.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace morvane {

/// A button with a picture and no caption.
struct TToolButtonInfo {
    QString Name;
    QString Hint;
    QString Image;
};

/// One of a set of buttons, and the value that it stands for.
struct TValueButtonInfo {
    int Value;
    TToolButtonInfo Button;
};

/// Makes the controls of a style editor and ties each to a variable, which takes every edit at once.
/// The variables must outlive the controls.
class TControlBinder {
public:
    /// Shows the variables; this is no change.
    void Load();
    /// For a control that is tied by hand: `show` runs at every load and after every change.
    void OnLoad(std::function<void()> show) { loaders_.append(std::move(show)); }
    /// Runs `write` and announces the change, unless a load is what moved the control.
    void Change(const std::function<void()>& write);

    QComboBox* FontNameBox(QString& name);
    QComboBox* FontSizeBox(int& size);
    QWidget* CheckBox(const QString& name, const QString& caption, bool& value);
    QWidget* ColorBox(const QString& name, TColor& color);
    /// These two show the colour and open a dialog for it.
    QAbstractButton* ColorButton(const QString& name, const QString& caption, TColor& color);
    QAbstractButton* PaletteButton(const QString& name, const QString& caption, TxlsColor& color);
    QAbstractButton* Toggle(const TToolButtonInfo& info, bool& value);
    QAbstractButton* Toggle(const TToolButtonInfo& info, std::function<bool()> get, std::function<void(bool)> set);

    /// Buttons of which one is down. Where a value is given for it, pressing that one again lets all come up.
    template <class TEnum>
    QWidget* ValueButtons(const QList<TValueButtonInfo>& buttons, TEnum& value, std::optional<int> released = {}) {
        return ValueButtons(
            buttons, [&value] { return int(value); }, [&value](int chosen) { value = TEnum(chosen); }, released);
    }

    /// Ties the position in a list to an enumeration or index.
    template <class TEnum>
    QComboBox* Choice(QComboBox* box, TEnum& value) {
        return Choice(
            box, [&value] { return int(value); }, [&value](int chosen) { value = TEnum(chosen); });
    }

    std::function<void()> OnChange;

private:
    using TGetIndex = std::function<int()>;
    using TSetIndex = std::function<void(int)>;

    QWidget* ValueButtons(const QList<TValueButtonInfo>& buttons, TGetIndex get, TSetIndex set,
                          std::optional<int> released);
    QComboBox* Choice(QComboBox* box, TGetIndex get, TSetIndex set);
    QAbstractButton* SwatchButton(const QString& name, const QString& caption, std::function<TColor()> get,
                                  std::function<bool(QWidget* owner)> ask);

    QList<std::function<void()>> loaders_;
    bool loading_ = false;
};

} // namespace morvane
