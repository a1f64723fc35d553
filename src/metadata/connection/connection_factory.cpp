#include "metadata/connection/connection_factory.h"

#include "metadata/connection/eng_connection.h"
#include "metadata/options/connection_options.h"

namespace morvane {

TConnectionFactory::TConnectionFactory(const TClass* optionsClass, const TClass* connectionClass)
    : optionsClass_(optionsClass), connectionClass_(connectionClass), monitor_(Create<TEngSQLMonitor>()) {
    MORVANE_ASSERT(optionsClass && connectionClass);
}

TOwned<TConnectionOptions> TConnectionFactory::CreateOptions() const {
    return optionsClass_->Create<TConnectionOptions>();
}

TOwned<TEngConnection> TConnectionFactory::CreateConnection() const {
    return connectionClass_->Create<TEngConnection>(monitor_.get());
}

} // namespace morvane
