#pragma once

namespace shell {
class Catalog;
}

// The pickers over the sibling programs' tables, by what is picked.
namespace pickers {

/// Work orders and their estimates, project codes, calls of the response log, and daily worksheets.
void addProjectPickers(shell::Catalog& catalog);
void addWorkCodePickers(shell::Catalog& catalog);
/// Employees, crews, pay types and users.
void addStaffPickers(shell::Catalog& catalog);
/// Equipment of the cost table, vehicles, and maintenance codes.
void addFleetPickers(shell::Catalog& catalog);
void addVendorPickers(shell::Catalog& catalog);
void addConstituentPickers(shell::Catalog& catalog);
/// Expense accounts, custom codes of the budget, and receivable accounts.
void addAccountPickers(shell::Catalog& catalog);

} // namespace pickers
