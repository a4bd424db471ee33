#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// `getsignid` and its four sort twins, over the table `sign`, and `getmaint`, over the maintenance records
/// of the caller's current sign.
void addSignPickers(shell::Catalog& catalog);

} // namespace pickers
