#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

/// One running program per user: the first start listens on a local socket
/// named after the user (only that user may connect); a later start asks it
/// to restore and raise its main window, and ends.
class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(const QString &nome = NomePadrao(), QObject *parent = nullptr);

    /// Asks the running instance, if any, to come to the front; true when it
    /// answered that it did (this start should then end at once).
    bool AtivaOutra();
    /// Starts answering later starts: `ativa` brings this instance to the
    /// front. False when the name is held by another live instance.
    bool Escuta(std::function<void()> ativa);

    /// "pravolt2019-" + the user's id.
    static QString NomePadrao();

private:
    void atende();

    QString m_nome;
    QLocalServer m_servidor;
    std::function<void()> m_ativa;
};
