#pragma once

namespace shell {

class Catalog;

void addPrograms(Catalog& catalog);

} // namespace shell
