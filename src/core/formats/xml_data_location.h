#pragma once

namespace morvane {

/// Where the values of a row stand in an XML file. Templates store the numbers.
enum TXMLDataLocation { tlAttributes, tlSubNodes };

} // namespace morvane
