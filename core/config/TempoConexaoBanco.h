#pragma once

/// Seconds a database server has to answer a connection before the program
/// gives up and says why: the key TEMPO_CONEXAO of section BANCO of
/// "TCEPBPARAM.INI" when it holds a whole number above zero, else
/// fb::ConnectionOptions::defaultConnectTimeout. A slow network may need
/// more; a server that took the connection and never answers is otherwise
/// waited for three minutes.
int TempoConexaoBanco();
