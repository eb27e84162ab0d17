/*
 * Maps an error number to a message through a single switch, converting the chosen Latin-1 literal
 * with to_locale at each call, so the text follows the character set in use at that moment.
 */
#include "console/front/error_reason.h"

#include <cerrno>
#include <cstring>

#include "console/charset.h"
#include "text/latin1.h"

namespace console {

using namespace text::literals;

std::string error_reason(int error) {
  switch (error) {
    case ENOSPC: return to_locale("não há espaço no dispositivo"_latin1);
#ifdef EDQUOT
    // Guarded because not every platform's errno.h defines this code, and a case label on an
    // undefined name would not compile.
    case EDQUOT: return to_locale("a cota de disco acabou"_latin1);
#endif
    case EFBIG: return to_locale("arquivo grande demais"_latin1);
    case EIO: return to_locale("erro de entrada e saída"_latin1);
    case EBADF: return to_locale("descritor de arquivo inválido"_latin1);
    case EPIPE: return to_locale("o programa que lia a saída a fechou"_latin1);
    case EACCES: return to_locale("permissão negada"_latin1);
    case EPERM: return to_locale("operação não permitida"_latin1);
    case EROFS: return to_locale("sistema de arquivos só de leitura"_latin1);
    case EINVAL: return to_locale("argumento inválido"_latin1);
    case EAGAIN: return to_locale("recurso indisponível no momento"_latin1);
    case ENXIO: return to_locale("dispositivo ou endereço inexistente"_latin1);
    case ENODEV: return to_locale("dispositivo inexistente"_latin1);
    case ENOMEM: return to_locale("memória esgotada"_latin1);
#ifdef ECONNRESET
    case ECONNRESET: return to_locale("a conexão foi fechada do outro lado"_latin1);
#endif
#ifdef ETIMEDOUT
    case ETIMEDOUT: return to_locale("o tempo de espera acabou"_latin1);
#endif
    // Skips to_locale, since this text is the C library's and not a Latin-1 literal; the returned
    // string is a copy, so a later strerror call cannot change it.
    default: return std::strerror(error);
  }
}

}  // namespace console
