/// The package of an OpenDocument file around the body that a spreadsheet or a text writes.
#pragma once

#include "export/office/odf/odf_styles.h"
#include "export/office/package/zipped_document.h"

namespace morvane {

class TDocExportODF : public TDocExportZipped {
protected:
    enum class TKind { Text, Spreadsheet };

    explicit TDocExportODF(TKind kind) : kind_(kind) {}

    virtual const TODFOptions& Options() const = 0;
    virtual void EndBody() = 0;
    /// Both parts declare the styles; `automatic` tells the content's from the common ones.
    virtual void AddStyles(TOfficeXml& xml, bool automatic) const = 0;

    void BeginDocument() override { body_.emplace(); }
    void Pack(TZipWriter& zip) override;
    void ReleaseDocument() override { body_.reset(); }

    TOfficeXml& Body() { return body_->Xml(); }
    void StartTable(const TXmlAttributes& attributes);
    /// Blanks become no-break spaces, so that runs of them survive.
    void AddParagraph(QStringView text, const QString& styleName = {});

private:
    TOfficeXml StartDocument(const char* root) const;

    TKind kind_;
    std::optional<TSpooledPart> body_;
};

} // namespace morvane
