/// The header and footer that a report puts on each of its pages: database name, title, arrows, and who made it.
#pragma once

#include "tools/reports/report_elements.h"

namespace morvane {

class TDatabaseReport;

class TPageHeader : public TReportPageHeader {
public:
    TPageHeader(TDatabaseReport& report, const QString& databaseName);
};

class TPageFooter : public TReportPageFooter {
public:
    explicit TPageFooter(TDatabaseReport& report);

private:
    TWebPage productPage_;
};

} // namespace morvane
