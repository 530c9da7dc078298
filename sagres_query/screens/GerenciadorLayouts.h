#pragma once

#include <QString>
#include <functional>

class QWidget;
namespace report {
struct Definition;
}

/// The layout manager of the listings, opened by their "&Layout " button
/// with the form's component name and its report (the original layout and
/// the one the manager loads the chosen layout into). The manager registers
/// itself here when it is part of the program.
using AbreGerenciador =
    std::function<void(QWidget *form, const QString &nome, const report::Definition &original, report::Definition &editado)>;

void DefineGerenciador(AbreGerenciador gerenciador);

/// Opens the registered manager; without one, tells the user that it is not
/// available in this version.
void AbrirGerenciador(QWidget *form, const QString &nome, const report::Definition &original,
                      report::Definition &editado);
