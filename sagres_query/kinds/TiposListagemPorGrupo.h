#pragma once

#include "sagres_query/kinds/TipoListagem.h"

#include <vector>

// The kinds in the two groups they are written down in; TiposListagem()
// puts them together in index order.

/// The four kinds whose replies carry nested members.
std::vector<TipoListagem> TiposListagemAninhados();
/// The thirteen flat kinds loaded by the plain adapter.
std::vector<TipoListagem> TiposListagemSimples();
