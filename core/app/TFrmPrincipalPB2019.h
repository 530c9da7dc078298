#pragma once

#include "core/forms/JanelaComComandos.h"
#include "core/app/ComandosPrincipal.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class FabricaTelas;
class Tdm;
class QAbstractButton;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QWidget;

/// What the main window works with; tests replace the factory, the module
/// and the last step.
struct DependenciasPrincipal {
    FabricaTelas *fabrica = nullptr;   ///< null: the program's own table
    std::function<void()> aoDestruir;  ///< empty: end the program's leftover copies (FinalizaSobras)
    std::function<void()> criaModulos; ///< empty: create the database module `dm`, owned by the window
};

/// The main window: an MDI parent with the banner, the navigation column
/// (group bar and help button), the status bar and the two popup menus. It
/// only wires commands to screens: each command opens the screen the factory
/// builds for it, as an MDI child, modally over a backdrop or plainly modal;
/// a command whose screen is not registered stays disabled.
///
/// The window appears at once; the database module is created and connected
/// right after its first frame is on screen (Inicia), followed by the first
/// show's steps: the entity's name and the one-time move of the court codes.
class TFrmPrincipalPB2019 : public QMainWindow, public JanelaComComandos {
    Q_OBJECT
public:
    explicit TFrmPrincipalPB2019(DependenciasPrincipal dependencias = DependenciasPrincipal());
    ~TFrmPrincipalPB2019() override;

    /// Creates the database module and runs the first show's steps, once;
    /// called by the window itself after its first frame. Nothing more
    /// happens when a start-up check asked the program to end.
    void Inicia();

    /// Runs the command of a button or menu item by its object name, as a
    /// click would; an error goes to the application-wide handler.
    void Executa(const QString &controle);
    /// Enables every button and menu item (those whose screen is registered)
    /// or disables them all, so no other screen opens while a record is edited.
    void HabilitaComandos(bool habilita) override;
    void GeracaoEmAndamento(bool emAndamento) override;
    void AvisaDuranteGeracao(const QString &texto) override;

    QMdiArea *area() const { return m_area; }
    QMenu *menu(const QString &nome) const;
    /// The button or menu item of a command; null for an unknown name.
    QObject *controle(const QString &nome) const;
    bool comandoHabilitado(const QString &nome) const;
    QLabel *painelStatus(int indice) const;
    QLabel *lblResolucao() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void montaBanner();
    void montaNavegacao();
    void montaStatus();
    void montaMenus();
    void defineLegenda();
    void liga(QObject *controle, const ComandoPrincipal &comando);
    void executa(const ComandoPrincipal &comando);
    void abreFilhaMDI(const ComandoPrincipal &comando);
    void abreModal(const ComandoPrincipal &comando);
    void ajustaTabelas(QWidget &tela, const ComandoPrincipal &comando) const;
    void mostraMenu(const ComandoPrincipal &comando);
    void sair();
    /// A termination signal arrived: closes as the user would.
    void FechaPorSinal();
    bool fechaFilhaAtiva();
    /// Closes the dialogs open over the window, innermost first; false when
    /// one of them stays open (its close was refused).
    bool fechaTelasAbertas();
    /// Closes the MDI children, each as its own close box would; false when
    /// one of them stays open (a generation screen whose run is under way).
    bool fechaFilhasMDI();
    void FormCreate();
    void FormShow();
    bool ligado(const ComandoPrincipal &comando) const;

    FabricaTelas &m_fabrica;
    std::function<void()> m_aoDestruir;
    std::function<void()> m_criaModulos;
    std::unique_ptr<Tdm> m_modulo;
    QMdiArea *m_area = nullptr;
    QLabel *m_lblResolucao = nullptr;
    std::map<QString, QObject *> m_controles;
    std::map<QString, QMenu *> m_menus;
    std::vector<QLabel *> m_paineis;
    bool m_mostrada = false;
    bool m_iniciada = false;
    bool m_geracaoEmAndamento = false;
};

/// The main window while it exists.
extern TFrmPrincipalPB2019 *FrmPrincipalPB2019;
