#pragma once

#include <QWidget>
#include <functional>

class ConsultaTabelaTCE;
class QAbstractItemView;
class QLabel;

/// The bottom panel of the resource-source and programme registers: the
/// caption "TCE-PB: " and the court description of the current row's code
/// (17 blanks and the text, `ConsultaTabelaTCE::TextoPainel`). It follows a
/// grid: refreshed on a cell click and on every key release, only while the
/// court file exists. The court table must outlive the panel.
class PainelDescricaoTCE : public QWidget {
    Q_OBJECT
public:
    PainelDescricaoTCE(const ConsultaTabelaTCE &tabela, QWidget *parent = nullptr);

    /// Follows `grade`; `codigoAtual` gives the court code of its current row.
    void Acompanha(QAbstractItemView &grade, std::function<QString()> codigoAtual);
    /// Shows the description of the current row's code now.
    void Atualiza();
    QString texto() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const ConsultaTabelaTCE &m_tabela;
    QLabel *m_descricao = nullptr;
    QAbstractItemView *m_grade = nullptr;
    std::function<QString()> m_codigoAtual;
};
