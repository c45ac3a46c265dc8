#pragma once

// Native alerts and the rate dialog of one scene. This version shows no alert yet.
class NativePopupManager {};
