// One HTTP or HTTPS transfer over libcurl, run to its end on the calling
// thread (the runtime's HTTP workers call it). Certificates are always
// verified; redirects are followed a bounded number of times and only to
// http and https.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct HostHttpTransfer {
  const char* url = nullptr;
  const char* verb = "GET";
  // Extra request headers, "Name: value" lines separated by CR LF.
  const char* headers = nullptr;
  const uint8_t* body = nullptr;
  size_t bodyLength = 0;
  // "Accept: */*" is sent only when asked.
  bool acceptAnything = false;

  void* context = nullptr;
  // The final response's status code, its raw header block (CR LF lines,
  // status line first) and the announced length (-1 when none), once,
  // before the first body bytes.
  void (*onHeaders)(void* context, int32_t status, const std::string& block, int64_t contentLength) = nullptr;
  // A piece of the body; answering false stops the transfer.
  bool (*onBody)(void* context, const uint8_t* bytes, size_t size) = nullptr;
  // Asked now and then while the transfer runs; true abandons it.
  bool (*shouldStop)(void* context) = nullptr;
};

// Runs the transfer. False when it failed, with *error describing why as
// "<operation>: <message>\n".
bool HostHttpPerform(const HostHttpTransfer& transfer, std::string* error);

// The address a transfer opens: a plain http address on port 443 is taken
// as https (that port speaks TLS); any other is kept as given.
std::string HostHttpEffectiveUrl(const char* url);

// Trusts the certificate authorities of a PEM file in place of the
// system's (null goes back to the system's). For private servers and tests.
void HostHttpTrustAuthorities(const char* pemFile);
