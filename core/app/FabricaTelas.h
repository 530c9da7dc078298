#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

class QWidget;

/// The screens the main window can open, by the screen's class name
/// ("TfrmGeraArquivoTXT", "TFM9" ...). Each subsystem registers its screens;
/// a command whose screen is not registered stays disabled. Tests inject a
/// table of their own.
class FabricaTelas {
public:
    /// Builds a screen whose owner is the caller; `principal` is the main window.
    using Criador = std::function<QWidget *(QWidget *principal)>;

    void Registra(const QString &tela, Criador criador);
    bool Registrada(const QString &tela) const;
    /// Builds the screen; throws std::logic_error for one not registered.
    std::unique_ptr<QWidget> Cria(const QString &tela, QWidget *principal) const;

    /// The program's own table, which the subsystems fill at start-up.
    static FabricaTelas &Programa();

    /// Registers a screen in the program's table when the program starts: a
    /// subsystem defines one at namespace scope, e.g.
    ///     const FabricaTelas::Registro registro("TFrmTipoFolha",
    ///         [](QWidget *principal) { return new TFrmTipoFolha(principal); });
    struct Registro {
        Registro(const QString &tela, Criador criador) { Programa().Registra(tela, std::move(criador)); }
    };

private:
    std::map<QString, Criador> m_criadores;
};
