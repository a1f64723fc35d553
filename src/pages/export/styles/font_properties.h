#pragma once

#include "export/base/export_font.h"
#include "pages/export/styles/control_binder.h"

#include <QWidget>

class QFormLayout;

namespace morvane {

struct TrtfStyle;
struct TStyle;
struct TxlsFormat;

/// The name, size and colour of a font. Descendants add what the styles of their format have besides.
class TfrmFontProperties : public QWidget {
    Q_OBJECT

protected:
    TfrmFontProperties(TControlBinder& binder, QString& name, int& size);

    /// The underline of Excel's fonts is no switch, so it may be left out.
    void AddStyleButtons(bool& bold, bool& italic, bool& strikeOut, bool* underline, QWidget* colorButton);
    void AddStyleButtons(TExportFontStyle& style, TColor& color);
    void AddAlignment(std::initializer_list<QWidget*> buttons);
    QFormLayout& Form() const { return *form_; }

private:
    TControlBinder& binder_;
    QFormLayout* form_;
};

class TfrmRTFFontProperties : public TfrmFontProperties {
public:
    TfrmRTFFontProperties(TControlBinder& binder, TrtfStyle& style);
};

class TfrmXLSFontProperties : public TfrmFontProperties {
public:
    TfrmXLSFontProperties(TControlBinder& binder, TxlsFormat& format);
};

class TfrmOfficeFontProperties : public TfrmFontProperties {
public:
    TfrmOfficeFontProperties(TControlBinder& binder, TStyle& style);
};

} // namespace morvane
