/*
 * Builds the desktop link from an FSUIPC link over the system IPC transport and an X-Plane link
 * over a UDP socket, in the order they are tried.
 */
#include "sim/desktop_link.h"

#include <vector>

#include "sim/first_answering_link.h"
#include "sim/reader_pass.h"
#include "sim/xplane_link.h"

namespace aerotrace {

std::unique_ptr<SimulatorLink> desktopLink(const std::string& host, std::uint16_t port) {
  std::vector<std::unique_ptr<SimulatorLink>> links;
  links.push_back(std::make_unique<FsuipcLink>(createSystemIpcTransport()));
  links.push_back(std::make_unique<XPlaneLink>(&createSystemUdpSocket, host, port));
  return std::make_unique<FirstAnsweringLink>(std::move(links));
}

}  // namespace aerotrace
