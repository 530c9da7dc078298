#pragma once

#include "sagres_files/run/TTela.h"

#include <memory>
#include <vector>

class QIcon;
class TfrmGeraArquivoTXT;

/// The picture of a status-list state: 0 rejected rows, 1 written, 2 being
/// written, 3 no rows; 4 is the legend's "Não Gerado".
QIcon ImagemEstadoArquivo(int estado);

/// The record of the generation screen's controls over its widgets: one
/// adapter per control, turning the data module's requests into widget
/// calls, and the screen-level services (repaint, message pump, the wait and
/// check windows, the entity search over a backdrop, the report preview).
/// Lives as long as the form, whose widgets it refers to.
class TelaWidgets {
public:
    explicit TelaWidgets(TfrmGeraArquivoTXT &form);
    ~TelaWidgets();
    TelaWidgets(const TelaWidgets &) = delete;
    TelaWidgets &operator=(const TelaWidgets &) = delete;

    const TTela &tela() const { return m_tela; }

private:
    template <typename Adaptador, typename Widget>
    Adaptador *adapta(Widget *widget);

    std::vector<std::unique_ptr<ControleTela>> m_controles;
    std::unique_ptr<JanelaTela> m_janela;
    TTela m_tela;
};
