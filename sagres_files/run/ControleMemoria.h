#pragma once

#include "sagres_files/run/TTela.h"

#include <QStringList>
#include <functional>
#include <vector>

/// A control of the generation screen kept in memory, for the headless runner
/// and the tests: it holds what a widget would show and answers every
/// interface of TTela, so any field of the record can point at one. Its
/// state is public so that a test reads what the data module did.
class ControleMemoria final : public CheckTela,
                              public ComboTela,
                              public GradeTela,
                              public DivisorTela,
                              public ListaTela,
                              public BarraTela {
public:
    struct Linha {
        QStringList colunas{QString(), QString(), QString(), QString(), QString()};
        int estado = -1;
    };

    /// `aoFocar` is told the name of a control that takes the focus.
    explicit ControleMemoria(QString nome, std::function<void(const QString &)> aoFocar = {});

    QString nome() const override { return m_nome; }
    QString texto() const override;
    void defineTexto(const QString &texto) override;
    bool habilitado() const override { return m_habilitado; }
    void defineHabilitado(bool habilitado) override { m_habilitado = habilitado; }
    bool visivel() const override { return m_visivel; }
    void defineVisivel(bool visivel) override { m_visivel = visivel; }
    void clica() override;
    void foca() override;

    bool marcado() const override { return m_marcado; }
    void defineMarcado(bool marcado) override { m_marcado = marcado; }

    void adicionaItem(const QString &item) override { itens.append(item); }
    void limpaItens() override;
    int indice() const override { return m_indice; }
    void defineIndice(int indice) override;

    void salvaColunas(const QString &arquivo) override;
    void carregaColunas(const QString &arquivo) override;

    int porcentagem() const override { return m_porcentagem; }
    void definePorcentagem(int porcentagem) override;
    void fechaPontoQuente() override { pontoQuenteFechado = true; }

    void limpa() override { linhasLista.clear(); }
    int adicionaLinha() override;
    int linhas() const override { return int(linhasLista.size()); }
    QString textoLinha(int linha, int coluna) const override;
    void defineTextoLinha(int linha, int coluna, const QString &texto) override;
    int estado(int linha) const override;
    void defineEstado(int linha, int estado) override;
    int linhaSelecionada() const override { return selecionada; }
    void mostraLinha(int linha) override { linhaMostrada = linha; }

    int total() const override { return m_total; }
    void defineTotal(int total) override { m_total = total; }
    int feitos() const override { return m_feitos; }
    void defineFeitos(int feitos) override { m_feitos = feitos; }

    /// What a click does (the form's handler); empty: nothing.
    std::function<void()> aoClicar;
    int cliques = 0;
    QStringList itens;
    bool pontoQuenteFechado = false;
    std::vector<Linha> linhasLista;
    int selecionada = -1;
    int linhaMostrada = -1;
    QString colunasSalvas;     ///< the file the column layout was last saved to
    QString colunasCarregadas; ///< the file it was last loaded from

private:
    QString m_nome;
    std::function<void(const QString &)> m_aoFocar;
    QString m_texto;
    bool m_habilitado = true;
    bool m_visivel = true;
    bool m_marcado = false;
    int m_indice = -1;
    int m_porcentagem = 100;
    int m_total = 0;
    int m_feitos = 0;
};
