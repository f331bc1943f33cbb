#pragma once

// After a start: each mailing this program was still sending when it stopped without ending it is told, with what it
// did and who may have got the message without the server confirming it, and offered to go on in the mail window.
void OfferBrokenMailings();
