#pragma once

#include "sagres_files/writers/TabelaTribunal.h"

#include <QString>

class LinhaConsulta;
class TDM_GeraArquivoTXT;

/// The court's element and sub-element tables the commitment file checks
/// against, read when a commitment file starts.
struct TabelasEmpenho {
    TabelaTribunal elementos;
    TabelaTribunal subelementos;

    static TabelasEmpenho Le();
};

/// The values of a commitment record derived from its row: sub-element,
/// bidding modality and number, object type and work number, with the
/// faults found on the way.
struct DerivadosEmpenho {
    QString subelementoLido;   ///< as the register holds it, for the error text
    QString subelemento;       ///< two digits, "99" when the court does not know it
    bool subelementoInvalido = false;
    bool subelementoLongo = false; ///< more than two significant digits: no room in the file
    QString modalidadeLicitacao;
    QString numeroLicitacao;   ///< nine digits; longer when the field cannot carry it
    QString tipoObjeto;
    QString obra = QStringLiteral("00000000");
    bool obraFaltando = false;
    bool obraLonga = false;

    static DerivadosEmpenho De(const LinhaConsulta &linha, const TabelasEmpenho &tabelas);

    /// "1" ordinary/advance, "2" estimated, "3" global, blank otherwise.
    static QString TipoEmpenho(const QString &tpem);
    /// Part `parte` (0 or 1) of the history, 255 characters each.
    static QString Historico(const QString &produ, int parte);
    static QString DocumentoCredor(const LinhaConsulta &linha);
    /// The work number in 8 digits; empty when blank or longer than 8 digits
    /// (never cut).
    static QString NumeroObra(const QString &obra);
    /// "CATEGORIA.GRUPO.MODALIDADE.ELEMENTO" of the row.
    static QString Natureza(const LinhaConsulta &linha, TDM_GeraArquivoTXT &);
    /// The sub-element as the register holds it: the court part of the
    /// nature (DESDOBRO_TCE from its 11th character), else DESDOBRO.
    static QString SubelementoLido(const LinhaConsulta &linha);
    /// The sub-element error text, naming the nature and the sub-element read.
    static QString ErroSubelemento(const LinhaConsulta &linha, TDM_GeraArquivoTXT &);
};
