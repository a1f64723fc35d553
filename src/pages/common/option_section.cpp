#include "pages/common/option_section.h"

#include "gui/frames/titles.h"
#include "pages/common/controls.h"
#include "widgets/layouts.h"

namespace morvane {

TfrmOptionSection::TfrmOptionSection(const QString& title, const QString& description, const QIcon& image,
                                     QWidget* parent)
    : TfrmBase(parent), title_(NewControl<TfrmOptionTitle>("frmTitle", title, description, image)),
      client_(NewColumn(nullptr, 0, 6)) {
    client_->setContentsMargins(kOptionIndent, 0, 0, 0);
    QVBoxLayout* column = NewColumn(this, 0, 8);
    column->addWidget(title_);
    column->addLayout(client_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

} // namespace morvane
