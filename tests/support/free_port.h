// Ports of the loopback for tests: a socket bound to one the system chose,
// and a port nobody listens on now.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP socket bound to a loopback port the system chose; the port in `port`.
inline int boundLoopbackSocket(int& port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return socket;
}

// Taken from the system and given back at once, unlistened.
inline int freeLoopbackPort() {
  int port = 0;
  ::close(boundLoopbackSocket(port));
  return port;
}
