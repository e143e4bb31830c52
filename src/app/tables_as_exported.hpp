#pragma once

// The working tables as the last export wrote them, copied into the exchange folder's own place:
// what the next export's review compares the tables it replaces with, to tell a value typed in
// Tempario from one that came from Séneca.

#include <filesystem>
#include <optional>

#include "exchange/exchange_folder.hpp"
#include "tempario/working_set_images.hpp"

namespace quimbo::app {

// The copy, read, for comparing with the working tables found, `found`: nothing when there is
// none, it cannot be read, it is not whole as it was kept (a power cut came before the disk took
// it), or the tables found are byte for byte the copy's (nothing typed in Tempario since, so the
// copy has nothing to tell).
tempario::WorkingSetImages readTablesAsExported(const exchange::ExchangeFolder& folder,
                                                const tempario::WorkingSetImages& found);

// Keeps a copy of the working tables just put in place, `placed`, without waiting for the disk to
// take it. A copy that cannot be made whole is removed: it only adds words to the next review.
void keepTablesAsExported(const exchange::ExchangeFolder& folder,
                          const tempario::WorkingSetImages& placed);

// Takes from the copy what makes it one (its list): when a step back has put other tables in
// place, and before an export replaces the tables it describes, so that a run stopped before it
// keeps the new one leaves no copy of other tables behind. Its tables stay, to be written over.
void forgetTablesAsExported(const exchange::ExchangeFolder& folder);

}  // namespace quimbo::app
