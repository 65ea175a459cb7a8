// Sending a corrected key and scale for a song to the key service.
#pragma once

#include <string>

// Shows the record and asks whether to send it; only on Yes sends it to the key service under
// `submissionBase` and shows the service's reply.
void SubmitKeyRecord(const std::string& submissionBase, const std::string& record);

// What the reply box shows of the service's reply: its bytes up to the first zero byte.
std::string ReplyNoticeText(const std::string& reply);
