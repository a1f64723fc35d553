#pragma once

#include "core/formats/xml_data_location.h"

#include <QString>

#include <functional>
#include <memory>
#include <string_view>

namespace morvane {

/// The elements of an XML file that an XPath selects, each as a set of named values.
class IXmlRows {
public:
    /// Takes a value's name and its text, both in UTF-8.
    using TValueHandler = std::function<void(const std::string& name, std::string_view text)>;

    virtual ~IXmlRows() = default;

    /// Hands the values of the next row to `handler`; false when there is no further row.
    virtual bool ReadRow(const TValueHandler& handler) = 0;
    virtual void Rewind() = 0;
};

/// A plain path such as /a/b/c is followed while the file streams by; any other XPath loads the whole document.
/// "/" means the rows of a data packet, and in other documents the children of the root.
std::unique_ptr<IXmlRows> OpenXmlRows(const QString& fileName, const QString& xpath, TXMLDataLocation location);

} // namespace morvane
