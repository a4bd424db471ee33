#pragma once

namespace shell {

class Catalog;

/// The programs behind Print, Print Reports and Print Setup of the File menu.
void addPrintingPrograms(Catalog& catalog);

} // namespace shell
