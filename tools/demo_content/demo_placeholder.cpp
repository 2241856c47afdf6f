// the demo content generator grows here
