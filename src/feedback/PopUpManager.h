#pragma once
// Owns the text pop-up controller that the scene sets up (templates and the overlay area).

#include "core/SceneSingleton.h"
#include "feedback/TextPopUpController.h"

class PopUpManager : public SceneSingleton<PopUpManager> {
 public:
  TextPopUpController& GetTextPopUpController() { return textPopUpController; }

 private:
  TextPopUpController textPopUpController;
};
