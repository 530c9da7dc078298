#pragma once

#include <QString>
#include <vector>

/// How a command of the main window opens its screen.
enum class Abertura {
    FilhaMDI,      ///< maximised MDI child, after closing the visible active one
    ModalComFundo, ///< modal over a backdrop (MostraModalComFundo)
    Modal,         ///< modal without a backdrop
    Menu,          ///< pops up one of the main window's menus
    Ajuda,         ///< a topic of the help file
    Sair,          ///< closes the active MDI child, else ends the program
    Separador      ///< a separator line of a popup menu
};

/// One command of the main window: a button of the group bar or banner, or
/// an item of a popup menu.
struct ComandoPrincipal {
    QString controle;  ///< object name of the button or menu item
    QString legenda;   ///< caption ("-" for a separator)
    QString dica;      ///< hint, empty for none
    QString lugar;     ///< the group-bar group, the popup menu, or the panel holding it
    Abertura abertura;
    QString alvo;      ///< screen class; for Menu the popup's name, for Ajuda the topic
    QString titulo;    ///< title set into a TFM9 screen's panel pNome
    QString aba;       ///< the TFM9 sheet shown
    bool oculto = false;
    bool mostraResolucao = false; ///< shows the banner's resolution label once the screen is open
};

/// The group-bar groups, top to bottom.
const std::vector<QString> &GruposPrincipal();

/// Every command of the main window, buttons in group order, then the popup
/// items in menu order with their separators.
const std::vector<ComandoPrincipal> &ComandosPrincipal();

/// Object names of the two popup menus and of the banner and help panels.
inline const QString popRelacionameto = QStringLiteral("popRelacionameto");
inline const QString popUtil = QStringLiteral("popUtil");
inline const QString painelSair = QStringLiteral("Panel1");
inline const QString painelAjuda = QStringLiteral("Panel3");
