// The browser backend of SystemNetState::Read: the page cannot see the machine's
// interfaces, only whether the browser is online (navigator.onLine, which follows its
// online and offline events) and, where it tells, the link's kind (navigator.connection).
// Online is one routable link, offline none. Without a page (node) the link is taken as up.
#include "platform/services/SystemNetState.h"

#include <emscripten.h>

namespace platform {

std::vector<NetInterfaceState> SystemNetState::Read() {
  // 0: offline; 1: online, kind unknown; 2: Wi-Fi; 3: cellular; 4: wired.
  const int state = EM_ASM_INT({
    if (typeof navigator === 'undefined' || navigator.onLine === undefined) return 1;
    if (!navigator.onLine) return 0;
    var type = navigator.connection && navigator.connection.type;
    if (type === 'wifi') return 2;
    if (type === 'cellular') return 3;
    if (type === 'ethernet') return 4;
    return 1;
  });
  if (state == 0) return {};
  NetInterfaceState link;
  link.name = "browser";
  link.kind = state == 2 ? NetLink::Wifi : state == 3 ? NetLink::Cellular : NetLink::Wired;
  link.up = true;
  link.routableAddress = true;
  return {link};
}

}  // namespace platform
