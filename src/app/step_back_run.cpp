#include "app/step_back_run.hpp"

#include "exchange/exchange_session.hpp"
#include "exchange/step_back.hpp"
#include "platform/local_time.hpp"

namespace quimbo::app {

std::optional<std::string> describeStepBack(const std::filesystem::path& qtemp) {
    return exchange::stepBackDescription(exchange::ExchangeFolder(qtemp));
}

std::optional<std::string> restoreStepBack(const std::filesystem::path& qtemp,
                                           const std::function<void(const std::string&)>& warn) {
    const exchange::ExchangeSession session(qtemp);
    if (const auto& warning = session.tidyUpWarning()) {
        warn(*warning);
    }
    return exchange::restoreStepBack(
        session, "Tablas de trabajo de Tempario tal como estaban antes de restaurar, el " +
                     platform::regionalDateTimeNow() + ".");
}

}  // namespace quimbo::app
