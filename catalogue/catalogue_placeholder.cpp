// the catalogue library grows here
