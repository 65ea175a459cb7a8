/*
 * Cuts the service's reply at its first zero byte; a reply without one is kept whole.
 */
#include "submission/key_submission.h"

std::string ReplyNoticeText(const std::string& reply) { return reply.substr(0, reply.find('\0')); }
