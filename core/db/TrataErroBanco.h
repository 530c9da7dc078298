#pragma once

#include <QString>

/// Translates the text of a database error (a post or apply error of a data
/// module's dataset) into the user's messages: constraint names, trigger
/// exceptions, the product's database lock and a deadlock, which also asks
/// the application to end. Every test runs; each match shows its box, and
/// when none matched a general box is shown. Returns true (a message was
/// always shown). Its own database look-ups never raise.
bool TrataErroBanco(const QString &erro);

/// A line feed and the text of `erro` from the 1-based `posicao` up to and
/// including the next double quote (to the end when there is none).
QString ExtraiNomeEntreAspas(const QString &erro, int posicao);
