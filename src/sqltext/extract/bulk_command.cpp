/*
 * Holds the default for dialects without a bulk load of their own, and the check that an enabled
 * ability comes complete.
 */
#include "sqltext/extract/bulk_command.h"

#include "core/errors.h"

namespace morvane {

void TExecuteBulkInsertCommandStrategy::Execute(const TColumnDefs&, const QString&, TNvTextFileEncoding,
                                                const QString&) {
    RaiseOperationNotImplemented();
}

TBulkInsertAbility::TBulkInsertAbility(bool enabled, TExecuteBulkInsertCommandStrategyClass strategyClass,
                                       QString caption, QString hint)
    : enabled_(enabled), strategyClass_(std::move(strategyClass)), caption_(std::move(caption)),
      hint_(std::move(hint)) {
    // The members are checked and not the parameters, which have been moved from by now.
    MORVANE_ASSERT(!enabled_ || (strategyClass_ && !caption_.isEmpty() && !hint_.isEmpty()));
}

} // namespace morvane
