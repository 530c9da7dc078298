#pragma once

#include <QString>
#include <optional>

/// What keeps the product's INI file from being used, as one message that
/// names the file ("Arquivo de configuração ... não encontrado", "... está
/// vazio", "... não tem a seção [KOVA]", "... o Ano ... não é um ano");
/// nothing when it can be used. A UTF-8 byte-order mark is no fault.
std::optional<QString> ProblemaIniProduto(const QString &arquivo);
